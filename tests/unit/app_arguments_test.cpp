// The program's own arguments and the one reader of every number it is given:
// a bad option or number stops it with exit 2 and a message naming the word.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "app/app.h"
#include "app/numbers.h"
#include "app/runner.h"

namespace vesk {
namespace {

// Each row gives a word, its range and either the value or a piece of the message. Both ends of
// the range are allowed, as the row 0 in 0 to 0 shows. The twenty-digit word is more than a long
// long can hold, yet it must be reported as out of range, not as something other than a number.
TEST(Numbers, WholeNumbersAreTheWholeWordAndInRange) {
  struct Case {
    const char* word;
    long long min, max;
    bool ok;
    long long value;
    const char* says;
  };
  const Case cases[] = {
      {"42", 0, 100, true, 42, ""},
      {"+7", 0, 100, true, 7, ""},
      {"-3", -5, 5, true, -3, ""},
      {"0", 0, 0, true, 0, ""},
      {"", 0, 100, false, 0, "is not a whole number"},
      {"3x", 0, 100, false, 0, "\"3x\" is not a whole number"},
      {" 3", 0, 100, false, 0, "is not a whole number"},
      {"1.5", 0, 100, false, 0, "is not a whole number"},
      {"0x10", 0, 100, false, 0, "is not a whole number"},
      {"+-3", -5, 5, false, 0, "is not a whole number"},
      {"-1", 0, 100, false, 0, "\"-1\" is out of range (0 to 100)"},
      {"101", 0, 100, false, 0, "out of range"},
      {"99999999999999999999", 0, 100, false, 0, "out of range"},
  };
  for (const Case& c : cases) {
    // No row expects -99, so a reader that returns true without storing a value fails the
    // comparison below.
    long long v = -99;
    std::string why;
    EXPECT_EQ(readWhole(c.word, c.min, c.max, &v, &why), c.ok) << c.word;
    if (c.ok) EXPECT_EQ(v, c.value) << c.word;
    else EXPECT_NE(why.find(c.says), std::string::npos) << c.word << ": " << why;
  }
}

// The limit is that of a double: 1e39 is too large for a float but must pass, while 1e999 is
// beyond a double and is out of range. The words inf and nan are refused as not being numbers,
// although the standard strtod would accept them.
TEST(Numbers, NumbersAreFiniteAndTheWholeWord) {
  struct Case {
    const char* word;
    bool ok;
    double value;
    const char* says;
  };
  const Case cases[] = {
      {"0.25", true, 0.25, ""},       {"-1e-2", true, -0.01, ""},    {".5", true, 0.5, ""},
      {"+2", true, 2, ""},            {"1e39", true, 1e39, ""},      {"", false, 0, "is not a number"},
      {"1,5", false, 0, "is not a number"}, {"1.5.2", false, 0, "is not a number"},
      {"inf", false, 0, "\"inf\" is not a number"}, {"nan", false, 0, "is not a number"},
      {"1e999", false, 0, "\"1e999\" is out of range"}, {"-1e999", false, 0, "out of range"},
      {"2s", false, 0, "\"2s\" is not a number"},
  };
  for (const Case& c : cases) {
    double v = -99;
    std::string why;
    EXPECT_EQ(readNumber(c.word, &v, &why), c.ok) << c.word;
    if (c.ok) EXPECT_DOUBLE_EQ(v, c.value) << c.word;
    else EXPECT_NE(why.find(c.says), std::string::npos) << c.word << ": " << why;
  }
}

// Runs the whole program in this process with the given words after a program name, and returns
// its exit code with what it wrote to the two streams.
int runWith(std::vector<std::string> args, std::string* err, std::string* out = nullptr) {
  std::vector<char*> argv;
  args.insert(args.begin(), "vesk");
  // The pointers lead into the strings of args, so the program name has to be inserted first;
  // growing the vector afterwards could move the strings. For --frames 3x, argv ends up with four
  // entries, the last null, and the count passed is 3.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::ostringstream e, o;
  std::streambuf* oldErr = std::cerr.rdbuf(e.rdbuf());
  std::streambuf* oldOut = std::cout.rdbuf(o.rdbuf());
  int rc = runApp(static_cast<int>(args.size()), argv.data());
  // The streams get their own buffers back before e and o go out of scope; otherwise later output
  // would go through a dangling pointer.
  std::cerr.rdbuf(oldErr);
  std::cout.rdbuf(oldOut);
  *err = e.str();
  if (out) *out = o.str();
  return rc;
}

// A value that is present but bad must be quoted after its option, while a missing one is answered
// with the kind of value expected. Zero frames is refused like a negative count.
TEST(Arguments, BadOptionsAndNumbersStopWithTheirWord) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--frames", "3x"}, "--frames: \"3x\" is not a whole number"},
      {{"--frames", "0"}, "--frames: \"0\" is out of range"},
      {{"--frames", "-5"}, "out of range"},
      {{"--frames", "99999999999"}, "out of range"},
      {{"--frames"}, "--frames needs a value (N)"},
      {{"--store"}, "--store needs a value (PATH)"},
      {{"--jump"}, "unknown option --jump"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(runWith(c.args, &err), 2) << c.args[0];
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

// The help names every option the program reads and every command a script may hold.
TEST(Arguments, HelpListsTheOptionsAndTheScriptCommands) {
  std::string err, out;
  ASSERT_EQ(runWith({"--help"}, &err, &out), 0);
  for (const char* option : {"--tour", "--frames N", "--software", "--list-types", "--flags DIR", "--script FILE",
                             "--report-first-frame", "--check-content", "--offline", "--scene NAME"})
    EXPECT_NE(out.find(option), std::string::npos) << option;
  std::string commands = scriptCommandsUsage();
  // The closing newline in each entry pins the end of the usage line, so an argument added to a
  // command fails here until the entry is updated.
  for (const char* line : {"dt SECONDS\n", "screen W H [SAFE_W [SCALE]]\n", "call TYPE.OP [ARG ...]\n",
                           "expect store KEY VALUE|missing\n", "expect sfx N ...|none\n", "expect quit\n"})
    EXPECT_NE(commands.find(line), std::string::npos) << line;
  // Only the first line of the command list is looked for in the help, as a sign that the list is
  // printed there.
  EXPECT_NE(out.find(commands.substr(0, commands.find('\n'))), std::string::npos);
}

}  // namespace
}  // namespace vesk
