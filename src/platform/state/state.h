#pragma once

// The provider container: providers, notifiers, families, scopes and the QML view-model bridge.
#include "platform/state/async_state.h"
#include "platform/state/async_value.h"
#include "platform/state/container.h"
#include "platform/state/notifier.h"
#include "platform/state/providers.h"
#include "platform/state/view_model.h"
