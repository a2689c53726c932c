// MoveFileExA without MOVEFILE_REPLACE_EXISTING replaces nothing at the new
// name, be it a file, a link to one or a link to nowhere: through renameat2,
// and through the hard link it falls back on where the file system lacks
// RENAME_NOREPLACE (the seam "MoveFileExA.renameat2").
#include "platform/linux/seams/seams_control.h"
#include "platform/win32_api/win32.h"
#include "tests/unit/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Both names are relative, so they resolve inside the ScratchDirectory that the test enters. It
// has to exist before plant() or any check uses them.
const char* const moved = "screen000.tga.tmp";
const char* const target = "screen000.tga";

// What is at the new name before the move.
enum class AtTheName { nothing, aFile, aLinkToAFile, aLinkToNowhere };

// One row of the table: what is at the new name beforehand, and whether the renameat2 seam is made
// to fail. The name becomes part of the test's own name, so it must be unique and hold only
// letters, digits and underscores.
struct MoveCase {
    const char* name;
    AtTheName before;
    bool withoutRenameat2;
};

void PrintTo(const MoveCase& row, std::ostream* out) { *out << row.name; }

// Leaves the new name in the wanted state and lets untouched() recognise it afterwards by the same
// texts, "earlier", "victim" and "ghost". A change to one of them here has to be made there too.
void plant(AtTheName what) {
    switch (what) {
    case AtTheName::nothing:
        break;
    case AtTheName::aFile:
        testing_support::writeText(target, "earlier");
        break;
    case AtTheName::aLinkToAFile:
        testing_support::writeText("victim", "earlier");
        fs::create_symlink("victim", target);
        break;
    case AtTheName::aLinkToNowhere:
        fs::create_symlink("ghost", target);
        break;
    }
}

// The new name exactly as it was planted.
testing::AssertionResult untouched(AtTheName what) {
    switch (what) {
    case AtTheName::nothing:
        break;
    case AtTheName::aFile:
        // Asked first because reading a file follows links: a link to some file holding "earlier"
        // would otherwise pass.
        if (fs::is_symlink(target)) return testing::AssertionFailure() << target << " became a link";
        return holds(target, "earlier");
    case AtTheName::aLinkToAFile:
        // read_symlink gives the text stored in the link, which is compared with the name as
        // planted, not with a resolved path.
        if (!fs::is_symlink(target) || fs::read_symlink(target) != "victim")
            return testing::AssertionFailure() << target << " is no longer the link to victim";
        return holds("victim", "earlier");
    case AtTheName::aLinkToNowhere:
        if (!fs::is_symlink(target) || fs::read_symlink(target) != "ghost")
            return testing::AssertionFailure() << target << " is no longer the link to ghost";
        // symlink_status does not follow links, so anything at all under the name ghost counts. A
        // move that wrote through the link would have created it.
        if (fs::exists(fs::symlink_status("ghost")))
            return testing::AssertionFailure() << "the link's target was created";
        break;
    }
    return testing::AssertionSuccess();
}

class MoveWithoutReplacing : public testing::TestWithParam<MoveCase> {
protected:
    // Reset on both sides of a test, so a failure set for one case reaches neither the next case
    // nor other tests in the same process.
    void SetUp() override { seams::resetAll(); }
    void TearDown() override { seams::resetAll(); }
};

TEST_P(MoveWithoutReplacing, MovesOnlyOntoAFreeName) {
    const MoveCase& row = GetParam();
    ScratchDirectory scratch;
    testing_support::writeText(moved, "complete");
    plant(row.before);
    if (row.withoutRenameat2) seams::failCall("MoveFileExA.renameat2");

    const BOOL result = MoveFileExA(moved, target, 0);

    if (row.before == AtTheName::nothing) {
        EXPECT_EQ(result, TRUE);
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_TRUE(holds(target, "complete"));
        // The hard link way has both names for a moment, so this also checks that the old one is
        // removed afterwards.
        EXPECT_FALSE(fs::exists(moved)) << "the old name is gone";
    } else {
        EXPECT_EQ(result, FALSE);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
        EXPECT_TRUE(untouched(row.before));
        // A fallback that removed the old name even though the link had failed would lose the
        // file; this catches it.
        EXPECT_TRUE(holds(moved, "complete")) << "the file stays under its old name";
    }
}

// Each of the four starting states comes twice, first with renameat2 and then without it, so both
// ways are held to the same results.
const MoveCase moveCases[] = {
    {"ToAFreeName", AtTheName::nothing, false},
    {"OntoAFile", AtTheName::aFile, false},
    {"OntoALinkToAFile", AtTheName::aLinkToAFile, false},
    {"OntoALinkToNowhere", AtTheName::aLinkToNowhere, false},
    {"ByLinkToAFreeName", AtTheName::nothing, true},
    {"ByLinkOntoAFile", AtTheName::aFile, true},
    {"ByLinkOntoALinkToAFile", AtTheName::aLinkToAFile, true},
    {"ByLinkOntoALinkToNowhere", AtTheName::aLinkToNowhere, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, MoveWithoutReplacing, testing::ValuesIn(moveCases),
                         [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

}  // namespace
