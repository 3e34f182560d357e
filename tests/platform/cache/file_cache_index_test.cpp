#include "platform/cache/file_cache_index.h"
#include "platform/cache/file_info.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using voqa::cache::FileCacheIndex;
using voqa::cache::IndexEntry;

TEST(FileCacheIndexTest, StoresReplacesAndRemovesRowsByUrl) {
    QTemporaryDir dir;
    FileCacheIndex index(dir.path() + "/cache_index.sqlite");
    EXPECT_FALSE(index.wasRebuilt());
    const IndexEntry a{"http://a/x?y='1';DROP TABLE cache_files;--", "aaaa", 10, 1000};
    const IndexEntry b{"http://b/", "bbbb", 20, 2000};
    index.put(a);
    index.put(b);
    EXPECT_EQ(index.find(a.url), a);
    EXPECT_EQ(index.find(b.url), b);
    EXPECT_EQ(index.count(), 2);

    index.put({a.url, "aaaa", 11, 1100});
    EXPECT_EQ(index.find(a.url)->size, 11);
    EXPECT_EQ(index.count(), 2);

    index.remove(a.url);
    EXPECT_FALSE(index.find(a.url).has_value());
    EXPECT_EQ(index.find(b.url), b);
}

TEST(FileCacheIndexTest, InstancesHaveTheirOwnConnections) {
    QTemporaryDir dir;
    FileCacheIndex first(dir.path() + "/one.sqlite");
    FileCacheIndex second(dir.path() + "/two.sqlite");
    first.put({"http://only-in-first/", "f", 1, 1});
    EXPECT_TRUE(first.find("http://only-in-first/").has_value());
    EXPECT_FALSE(second.find("http://only-in-first/").has_value());
    // Two indexes over one file see each other's rows.
    FileCacheIndex again(dir.path() + "/one.sqlite");
    EXPECT_TRUE(again.find("http://only-in-first/").has_value());
}

TEST(FileCacheIndexTest, AGarbledFileIsReplacedByAnEmptyIndex) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/cache_index.sqlite";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x7f'));
    }
    FileCacheIndex index(path);
    EXPECT_TRUE(index.wasRebuilt());
    EXPECT_EQ(index.count(), 0);
    index.put({"http://a/", "a", 1, 1});
    EXPECT_EQ(index.count(), 1);
}

TEST(FileCacheIndexTest, AnIndexThatCannotBeCreatedThrowsOnUse) {
    QTemporaryDir dir;
    {
        QFile f(dir.path() + "/file");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FileCacheIndex index(dir.path() + "/file/below/cache_index.sqlite");
    EXPECT_FALSE(index.wasRebuilt());
    EXPECT_THROW(index.find("http://a/"), voqa::cache::FileCacheError);
    EXPECT_THROW(index.put({"http://a/", "a", 1, 1}), voqa::cache::FileCacheError);
}
