// The blocks that counts of one recording share: the blocks asked for last are kept and read from
// the file once, a block a reader still holds is never overwritten, and a recording that cannot
// be opened or read is named with the system's reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "io/counter_constants.h"
#include "io/errors.h"
#include "io/file_names.h"
#include "replay/shared_blocks.h"
#include "tests/support/temp_dir.h"

namespace velkor::testing {
namespace {

using velkor::test::TempDir;

// A file of `blocks` whole blocks, each word of block k holding k.
std::string blocksFile(const TempDir& dir, int blocks) {
    const std::string path = dir.file("blocks.blb");
    std::ofstream out(path, std::ios::binary);
    std::vector<char> bytes(static_cast<size_t>(blockBytes));
    for (int k = 1; k <= blocks; ++k) {
        for (size_t i = 0; i < bytes.size(); i += 2) {
            bytes[i] = char(k);
            bytes[i + 1] = 0;
        }
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    return path;
}

int firstWord(const SharedBlocks::Block& b) {
    return b.bytes[0] | (b.bytes[1] << 8);
}

TEST(SharedBlocks, TheFourBlocksAskedForLastAreReadOnce) {
    TempDir dir;
    SharedBlocks blocks(blocksFile(dir, 5), {});
    struct Step {
        size_t block;
        int64_t readsAfter;
    };
    // Four blocks kept: asked for again they are not read again; a fifth takes the place of the
    // one asked for longest ago, which is read again when asked for.
    const Step steps[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4},
                          {1, 4}, {5, 5}, {1, 5}, {3, 5}, {4, 5}, {2, 6}, {1, 6}, {5, 7}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.block);
        const auto b = blocks.block(s.block);
        ASSERT_TRUE(b);
        EXPECT_EQ(firstWord(*b), int(s.block));
        EXPECT_EQ(b->size, size_t(blockBytes));
        EXPECT_EQ(blocks.blocksRead(), s.readsAfter);
    }
}

TEST(SharedBlocks, ABlockAReaderHoldsKeepsItsBytes) {
    TempDir dir;
    SharedBlocks blocks(blocksFile(dir, 6), {});
    const auto held = blocks.block(1);
    for (size_t k = 2; k <= 6; ++k) EXPECT_EQ(firstWord(*blocks.block(k)), int(k));
    EXPECT_EQ(firstWord(*held), 1);
    EXPECT_EQ(held->bytes[blockBytes - 2], 1);
}

// The message names the recording and gives the system's own reason.
TEST(SharedBlocks, ARecordingThatCannotBeOpenedOrReadIsNamedWithTheReason) {
    TempDir dir;
    const std::string folder = dir.file("Tänk 7");
    std::filesystem::create_directory(pathFromUtf8(folder));
    struct Case {
        const char* what;
        std::string file;
        std::string message;
    };
    std::vector<Case> cases{
        {"missing", dir.file("Kví 7.blb"),
         dir.file("Kví 7.blb") + ": cannot open the recording: No such file or directory"},
        {"a folder", folder, folder + ": cannot open the recording: Is a directory"},
    };
#ifndef _WIN32
    // A file of the system that opens but refuses to be read, with a reason of its own.
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "rb")) {
        std::fclose(f);
        cases.push_back({"unreadable", "/proc/self/clear_refs",
                         "/proc/self/clear_refs: cannot read the recording: Invalid argument"});
    }
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedBlocks blocks(c.file, {});
        try {
            blocks.block(1);
            ADD_FAILURE() << "no error";
        } catch (const FileAccessError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.file(), c.file);
        }
        EXPECT_EQ(blocks.blocksRead(), 0);
    }
}

}  // namespace
}  // namespace velkor::testing
