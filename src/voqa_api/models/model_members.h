#pragma once

// The table-described models of this library take their shared members (VOQA_MODEL_MEMBERS) from here.
#include "platform/json/value_model.h"
