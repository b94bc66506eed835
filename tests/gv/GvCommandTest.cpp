// GV reads exactly the commands of the conversation; anything else is no command.
#include "GvCommand.h"

#include <gtest/gtest.h>

using gv::Command;

namespace {

struct CommandCase {
    const char *text;
    Command::Kind kind;
    const char *path;
    char turn;
};

class ParseCommand : public ::testing::TestWithParam<CommandCase>
{
};

} // namespace

TEST_P(ParseCommand, ReadsTheCommandOrNothing)
{
    const CommandCase c = GetParam();
    const Command got = gv::parseCommand(QString::fromUtf8(c.text));
    EXPECT_EQ(got.kind, c.kind) << c.text;
    EXPECT_EQ(got.path, QString::fromUtf8(c.path)) << c.text;
    EXPECT_EQ(got.turn, c.turn) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Commands, ParseCommand, ::testing::Values(
    CommandCase{"FileOpen(\"/p/a b.png\")", Command::FileOpen, "/p/a b.png", 0},
    CommandCase{"FileOpenEx(\"/p/a.png\",R)", Command::FileOpen, "/p/a.png", 'R'},
    CommandCase{"FileOpenEx(\"/p/a.png\",L)", Command::FileOpen, "/p/a.png", 'L'},
    CommandCase{"FileOpen(\"/p/say \"\"hi\"\").png\")", Command::FileOpen, "/p/say \"hi\").png", 0},
    CommandCase{"FileOpen(\"/p/写真.heic\")", Command::FileOpen, "/p/写真.heic", 0},
    CommandCase{"Rotate(L)", Command::Rotate, "", 'L'},
    CommandCase{"Rotate(R)", Command::Rotate, "", 'R'},
    CommandCase{"ClipCopy()", Command::ClipCopy, "", 0},
    CommandCase{"ClipPaste()", Command::ClipPaste, "", 0},
    CommandCase{"ExitGV()", Command::Exit, "", 0},
    CommandCase{"ShowGV(OFF)", Command::ShowWindow, "", 0},
    // Near misses: a path that does not end where the quotes say, a lone quote, a turn that is
    // not L or R, a missing path, trailing text, a path with a line break or NUL.
    CommandCase{"FileOpen(\"/p/a.png\")x", Command::Unknown, "", 0},
    CommandCase{"FileOpen(\"/p/a\"b.png\")", Command::Unknown, "", 0},
    CommandCase{"FileOpen(\"/p/a.png)", Command::Unknown, "", 0},
    CommandCase{"FileOpenEx(\"/p/a.png\",X)", Command::Unknown, "", 0},
    CommandCase{"FileOpenEx(\"/p/a.png\")", Command::Unknown, "", 0},
    CommandCase{"FileOpen(\"/p/a.png\",R)", Command::Unknown, "", 0},
    CommandCase{"FileOpen(\"\")", Command::Unknown, "", 0},
    CommandCase{"FileOpen(/p/a.png)", Command::Unknown, "", 0},
    CommandCase{"FileOpen(\"/p/a\nb.png\")", Command::Unknown, "", 0},
    CommandCase{"Rotate(X)", Command::Unknown, "", 0},
    CommandCase{"Rotate(LL)", Command::Unknown, "", 0},
    CommandCase{"clipcopy()", Command::Unknown, "", 0},
    CommandCase{"", Command::Unknown, "", 0}));

TEST(ParseCommandShow, OnAndOffAreTold)
{
    EXPECT_FALSE(gv::parseCommand("ShowGV(OFF)").show);
    EXPECT_TRUE(gv::parseCommand("ShowGV(ON)").show);
}
