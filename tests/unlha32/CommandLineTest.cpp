// The command-line tokenizer and the command parser, through unlha32_core.
#include "Command.h"
#include "CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace unlha;
using ::testing::ElementsAreArray;

namespace {

// Runs lines through the tokenizer, which yields each argument's text and whether quotes were used
// in it, and then whole commands through the parser. The quoted mark matters to the parser, since
// a dash opens a switch only in an unquoted argument. The tokenizer answers an open quote with no
// value; the parser answers a refused line with no value and an error text.
struct SplitCase {
    const char *line;
    std::vector<std::string> texts;
    std::vector<bool> quoted;
};

// Keeps CTest's test names short and free of quotes.
void PrintTo(const SplitCase &c, std::ostream *out) { *out << "line of " << std::string_view(c.line).size() << " bytes"; }

class UnlhaSplitCommandLine : public ::testing::TestWithParam<SplitCase> {};

TEST_P(UnlhaSplitCommandLine, GivesTheArguments)
{
    const SplitCase &c = GetParam();
    const auto arguments = splitCommandLine(c.line);
    // Has to stop the test, because the loop below reads the value.
    ASSERT_TRUE(arguments.has_value());
    std::vector<std::string> texts;
    std::vector<bool> quoted;
    for (const Argument &argument : *arguments) {
        texts.push_back(argument.text);
        quoted.push_back(argument.quoted);
    }
    EXPECT_THAT(texts, ElementsAreArray(c.texts));
    EXPECT_THAT(quoted, ElementsAreArray(c.quoted));
}

// Inside quotes a doubled quote stands for one literal quote, so four in a row open, give one and
// close. Quotes also join: a"b c"d is the single argument "ab cd" and counts as quoted throughout.
// An empty pair gives an empty argument, whereas blanks alone give none.
INSTANTIATE_TEST_SUITE_P(Lines, UnlhaSplitCommandLine, ::testing::Values(
    SplitCase{"", {}, {}},
    SplitCase{"   \t ", {}, {}},
    SplitCase{"l a.lzh", {"l", "a.lzh"}, {false, false}},
    SplitCase{"  l \t a.lzh  ", {"l", "a.lzh"}, {false, false}},
    SplitCase{"e -n \"my pics/a.lzh\" \"out dir/\"", {"e", "-n", "my pics/a.lzh", "out dir/"}, {false, false, true, true}},
    SplitCase{"\"say \"\"hi\"\".lzh\"", {"say \"hi\".lzh"}, {true}},
    SplitCase{"\"\"\"\"", {"\""}, {true}},
    SplitCase{"\"\"\"\"\"\"", {"\"\""}, {true}},
    SplitCase{"\"\" x", {"", "x"}, {true, false}},
    SplitCase{"a\"b c\"d", {"ab cd"}, {true}},
    SplitCase{"\"-n\"", {"-n"}, {true}},
    SplitCase{"\"a\"\"\" b", {"a\"", "b"}, {true, false}}),
    [](const auto &info) { return "Line" + std::to_string(info.index); });

TEST(UnlhaSplitCommandLine, RefusesAnOpenQuote)
{
    // In "a"" the last two quotes are a literal one, so the first is never closed; three quotes
    // alone fail for the same reason.
    for (const char *line : {"\"open", "l \"a.lzh", "\"a\"\"", "x\"", "\"\"\""})
        EXPECT_FALSE(splitCommandLine(line).has_value()) << line;
}

TEST(UnlhaParseCommand, ListTakesOneArchive)
{
    std::string error;
    const auto command = parseCommand("l \"/pics/a b.lzh\"", error);
    ASSERT_TRUE(command.has_value()) << error;
    EXPECT_EQ(command->action, Action::List);
    EXPECT_EQ(command->archive, "/pics/a b.lzh");
}

TEST(UnlhaParseCommand, ExtractTakesArchiveFolderAndMembers)
{
    std::string error;
    const auto command = parseCommand("e -n \"a.lzh\" \"/tmp/out/\" \"x.bmp\" y.jpg", error);
    ASSERT_TRUE(command.has_value()) << error;
    EXPECT_EQ(command->action, Action::Extract);
    EXPECT_EQ(command->archive, "a.lzh");
    EXPECT_EQ(command->folder, "/tmp/out/");
    EXPECT_THAT(command->members, ElementsAreArray({"x.bmp", "y.jpg"}));
}

TEST(UnlhaParseCommand, GivesTheFolderItsSlash)
{
    std::string error;
    EXPECT_EQ(parseCommand("e a.lzh /tmp/out x.bmp", error)->folder, "/tmp/out/");
    // An empty folder becomes the current one; adding just a slash would have made it the root.
    EXPECT_EQ(parseCommand("e a.lzh \"\" x.bmp", error)->folder, "./");
}

TEST(UnlhaParseCommand, IgnoresSwitchesAnywhereButNotQuotedDashes)
{
    std::string error;
    // Switches may stand before the action and between its operands without shifting them.
    // "-x.bmp" is quoted and therefore remains a member.
    const auto command = parseCommand("-n e -a1 a.lzh -gm out/ \"-x.bmp\" -jf0", error);
    ASSERT_TRUE(command.has_value()) << error;
    EXPECT_EQ(command->archive, "a.lzh");
    EXPECT_EQ(command->folder, "out/");
    EXPECT_THAT(command->members, ElementsAreArray({"-x.bmp"}));
}

TEST(UnlhaParseCommand, RefusesWhatItDoesNotKnow)
{
    // The lines cover a missing or unknown action, too few or too many operands, an open quote and
    // dashes that form no accepted switch. "list" shows that the action must match whole, not by
    // its first letter.
    for (const char *line : {"", "-n", "x a.lzh out/", "a a.lzh b.bmp", "l", "l a.lzh b.lzh", "e a.lzh", "e",
                             "l \"a.lzh", "l - a.lzh", "l -- a.lzh", "l -1 a.lzh", "l -n? a.lzh", "list a.lzh"}) {
        // Declared inside the loop so that every line must supply its own message.
        std::string error;
        EXPECT_FALSE(parseCommand(line, error).has_value()) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

} // namespace
