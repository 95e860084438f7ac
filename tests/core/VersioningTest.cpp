/*
 * Checks the metadata map, the build's version record and the helpers that gather it: date
 * parsing, reading git's text output and running processes. Several BuildInfo tests work on the
 * real build, finding its folder from the running program, starting the tool that writes the
 * version resource, or running a copy of the tests without that resource. Version's static
 * accessors read one shared object, so the tests change that object and then ask the accessors.
 * The remaining tests use fixed text or small shell commands.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "core/RegisterTypes.h"
#include "core/text/NumberFormat.h"
#include "core/versioning/Git.h"
#include "core/versioning/Process.h"
#include "core/versioning/Version.h"
#include "engine/platform/Files.h"
#include "engine/types/Serializer.h"
#include "engine/types/TypeRegistry.h"
#include "support/Fixtures.h"

using namespace engine;
using namespace VelmoraCore;
using namespace VelmoraCore::Versioning;
using Persistence::Metadata;
using Process::ProcessUtility::RunProcess;
using Text::DateTime;

namespace {

struct Tuning : Asset {
    int speed = 0;

    static void Describe(TypeBuilder<Tuning>& type) { type.Field("speed", &Tuning::speed); }
};

// Has no description, which is why Metadata refuses it below.
struct Nothing {};

class BuildInfo : public EngineTest {
protected:
    BuildInfo() { core::RegisterTypes(); }

    // On Linux this link leads to the running executable, so the data and tools are found whatever
    // the working directory is.
    const std::string programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
};

TEST_F(BuildInfo, MetadataSurvivesTheSerializerInTheCurrentCulture) {
    // Metadata writes numbers in the current culture, so 1.5 is stored as "1,5" and has to be read
    // under the same culture.
    Text::NumberFormat::SetCurrent({",", "."});
    TypeRegistry("Tests").Add<Tuning, Revision>();
    Tuning& tuning = Assets::CreateForTheRun<Tuning>();
    tuning.speed = 9;

    Metadata written;
    written.Add("Name", "x");
    written.Add("Scale", 1.5f);
    // Keys ignore case. This replaces the value of "Name" but keeps its first spelling and
    // position, so the map prints "Name: y".
    written.Add("NAME", "y");
    written.Add("Tuning", Value::Of(tuning));
    written.Add("Commit", Revision{.author = "Ada"});
    const auto read = Value::Create(TypeOf<Metadata>());
    Serializer::Read(Serializer::ToJson(written), TypeOf<Metadata>(), read.Address());

    const Metadata& map = read.Get<Metadata>();
    EXPECT_THAT(map.ToString(), testing::StartsWith("\n Name: y\n Scale: 1,5\n"));
    EXPECT_EQ(map.Lookup().Find("scale")->ToString(), R"({"type":"float","value":"1,5"})");
    EXPECT_EQ(map.GetValue<float>("scale"), 1.5f);
    // An asset comes back as a reference, not as a copy of its fields.
    EXPECT_EQ(map.GetValue<Ref<Tuning>>("Tuning")->speed, 9);
    EXPECT_EQ(map.GetValue<Revision>("Commit").author, "Ada");
}

TEST_F(BuildInfo, MetadataConvertsOnlyWhenAskedForAType) {
    Metadata map;
    map.Add("Build", 0);
    map.Add("Name", "Moth");
    std::int64_t wide = 1;
    // The key is found despite its case, but TryGetValue wants the stored type, and an int is not
    // an int64. GetValue below converts it.
    EXPECT_FALSE(map.TryGetValue("BUILD", wide));
    EXPECT_EQ(map.GetValue<std::int64_t>("build"), 0);
    EXPECT_TRUE(map.GetValue<bool>("Build")) << "any text but False is true";
    EXPECT_EQ(map.GetValue<int>("Missing", 3), 3);

    // Text that is no number is a format error; a type the text cannot be converted to at all is a
    // cast error.
    EXPECT_THROW(map.GetValue<int>("Name"), Text::FormatError);
    EXPECT_THROW(map.GetValue<Vector3>("Name"), InvalidCastError);
    EXPECT_THROW(map.Add("k", Value()), ArgumentError);
    EXPECT_THROW(map.Add("k", Nothing()), ArgumentError);

    Metadata part;
    part.Add("name", "MOTH");
    // Both keys and values are compared without regard to case. The reverse fails because part has
    // no Build.
    EXPECT_TRUE(part.IsSubSetOf(map));
    EXPECT_FALSE(map.IsSubSetOf(part));
}

TEST_F(BuildInfo, MetadataLoadsWhatItCanAndCopiesWhatWasSaved) {
    Persistence::SerializableStorage storage;
    // Malformed JSON drops this entry only; Good still loads.
    storage.SetString("Bad", "{");
    storage.SetString("Good", R"({"type":"bool","value":"True"})");
    Metadata source(storage);
    // Records the entries as saved. Copying takes that record, so "Unsaved", added afterwards, is
    // missing from the copy.
    source.OnBeforeWrite();
    source.OnAfterRead();
    source.Add("Unsaved", 1);
    EXPECT_EQ(Metadata(source).ToString(), "\n Good: True\n");
}

TEST_F(BuildInfo, TheBuildShowsTheCheckoutsCommit) {
    // canonical resolves links, so data leads back to the source folder it stands in, and the
    // parent of that is the checkout.
    const std::string sources = std::filesystem::canonical(programFolder + "/data").parent_path();
    EXPECT_EQ(Version::ProductName(), "Lanternwing");
    EXPECT_NE(Version::BuildTime(), DateTime());
    if (!Files::Exists(sources + "/.git")) GTEST_SKIP() << "not built from a checkout";

    const std::string head = RunProcess("git", "rev-parse HEAD", sources).Output.value();
    // Looks for the first seven digits only, so a longer abbreviation passes as well.
    EXPECT_THAT(Version::Revision(), testing::HasSubstr("SHA:" + head.substr(0, 7)));
}

TEST_F(BuildInfo, TheToolWorksWithoutGitOrARepository) {
    const std::string folder = Files::UserFolder();
    // Runs the tool, then reads its JSON into the shared Version object, so the static accessors
    // show the new contents.
    const auto written = [&] {
        // The quoted empty argument has to stay an argument of its own, or the later ones would
        // move up. A bare name becomes an entry with the value True, and name=value gives its own
        // value.
        const std::string arguments = fmt::format(R"("{0}" "{0}" Game 2.0 Linux "" DEBUG_MENU Branch=demo)", folder);
        EXPECT_EQ(RunProcess(programFolder + "/write_build_info", arguments).ExitCode, 0);
        Serializer::Read(Files::Read(folder + "/resources/Version/Version.json").value(), TypeOf<Version>(),
                         Version::GetVersion().Get());
        return Version::Revision() + Version::Metadata()->ToString();
    };
    const std::string expected = "Unknown Revision\n DEBUG_MENU: True\n Branch: demo\n";
    EXPECT_EQ(written(), expected);
    // An empty .git folder looks like a repository but is not one git can use.
    std::filesystem::create_directory(folder + "/.git");
    EXPECT_EQ(written(), expected);
    // Leaves git nowhere to be found. The tool itself is started by its full path and still runs.
    setenv("PATH", folder.c_str(), 1);
    EXPECT_EQ(written(), expected);
}

TEST_F(BuildInfo, BlankFieldsFallBackButTheReportShowsThem) {
    // The blank name prints as "Unknown Repository", and the changed file shows as a plus after
    // the short hash.
    const auto package = std::make_shared<RepositoryRevision>(RepositoryRevision{
        " ", "1.4", Revision{.index = "120", .shortIdentifier = "3fa9c2e"}, {{"a.txt", FileStatus::Added}}});
    Metadata entries;
    entries.Add("DEBUG_MENU", true);
    Version& version = *Version::GetVersion();
    version.SetVersion("   ", "Us", "Linux", "", "3", "1.0", "2", nullptr, {nullptr, package},
                       DateTime::Parse("2031-03-09T14:05:00"), "", entries);

    // The accessor treats blanks as missing, while the report below prints the same three blanks
    // as they are.
    EXPECT_EQ(Version::ProductName(), "Unknown Product");
    EXPECT_EQ(Version::ScriptingDefineSymbols(), "");
    EXPECT_FALSE(Version::Metadata()->ContainsKey("DEBUG_MENU")) << "there is no build host";
    EXPECT_EQ(version.ToVersionString(),
              "   \nUs\nPlatform: Linux\nBuild Host: \nLanternwing Engine: 3\nVersion: 1.0\nPersistence-Version: 2\n"
              "Revision: Unknown Revision\n  Unknown Repository: R:120 SHA:3fa9c2e+ (1.4)\r\n2031-03-09T14:05:00\n"
              "Metadata:\n\n");

    version.buildTime.value = "soon";
    EXPECT_EQ(Version::BuildTimeString(), "Unknown Build Time");
}

// Run only by the test below, in a copy of the build that lacks the resource.
TEST_F(BuildInfo, DISABLED_InACopyOfTheBuildWithoutTheResource) {
    // Stops at once if run in a build that has the resource, where the checks below would mean
    // nothing.
    ASSERT_FALSE(Files::FindData("resources/Version/Version.json"));
    EXPECT_FALSE(Version::GetVersion());
    EXPECT_FALSE(Version::GetVersion()) << "asked again, it is still missing";
    EXPECT_EQ(Version::VersionName(), "Unknown Version");
    EXPECT_EQ(Version::ProductName(), "Unknown Product");
    EXPECT_FALSE(Version::RepositoryRevision());
    EXPECT_EQ(Version::Revision(), "Unknown Revision");
    EXPECT_EQ(Version::BuildTimeString(), "Unknown Build Time");
    EXPECT_FALSE(Version::Metadata()->ContainsKey("DEBUG_MENU"));
    EXPECT_NE(Version::Metadata(), Version::Metadata()) << "a map of its own each time";
}

TEST_F(BuildInfo, WithoutTheResourceEveryAccessorFallsBack) {
    namespace fs = std::filesystem;
    const fs::path copy = Files::UserFolder() + "/build", program = programFolder;
    fs::create_directories(copy / "generated/resources");
    // Copied rather than linked: the program finds its folder through /proc/self/exe, which would
    // resolve a link back to the original build.
    fs::copy_file(program / "lanternwing_tests", copy / "lanternwing_tests");
    for (const char* link : {"data", "test_data"}) fs::create_directory_symlink(program / link, copy / link);
    // These two folders are made for real and their contents linked one by one. Linking a whole
    // folder would bring the Version resource with it.
    for (const char* folder : {"generated", "generated/resources"}) {
        for (const auto& entry : fs::directory_iterator(program / folder)) {
            const fs::path name = fs::path(folder) / entry.path().filename();
            // Skips the folder that already exists as a real one, and the resource that must be
            // missing.
            if (name != "generated/resources" && name != "generated/resources/Version")
                fs::create_symlink(entry.path(), copy / name);
        }
    }
    const auto run = RunProcess((copy / "lanternwing_tests").string(),
                                "--gtest_also_run_disabled_tests --gtest_filter=BuildInfo.DISABLED_*");
    EXPECT_EQ(run.ExitCode, 0) << run.Output.value_or("");
    // The exit code alone is not enough, since a filter that matches no test also exits with 0.
    EXPECT_THAT(run.Output.value_or(""), testing::HasSubstr("[  PASSED  ] 1 test"));
}

TEST_F(BuildInfo, EqualVersionsShareARevisionAndAreLessThanTwoHoursApart) {
    Version a, b;
    // Both versions hold the same revision object, so only the build times can tell them apart at
    // first.
    a.primaryRevision = b.primaryRevision = std::make_shared<RepositoryRevision>();
    a.buildTime.value = "2031-03-09T14:00:00";
    // Exactly two hours apart is already too far; 1:59 below is still equal.
    b.buildTime.value = "2031-03-09T12:00:00";
    EXPECT_FALSE(a.Equals(b));
    b.buildTime.value = "2031-03-09T15:59:00";
    EXPECT_TRUE(a.Equals(b));
    // A second revision with the same default contents does not count as the same one.
    b.primaryRevision = std::make_shared<RepositoryRevision>();
    EXPECT_FALSE(a.Equals(b));
}

TEST(Dates, EachLayoutIsReadIntoUtc) {
    // All five name one moment. 08:35 at -0530 is 14:05 in UTC, and 01:05 on the 10th at +1100 is
    // 14:05 on the 9th. Text without an offset is taken as UTC, and the slashed form puts the
    // month first.
    for (const char* text : {"2031-03-09T14:05:00", "2031-03-09 15:05:00 +0100", "03/09/2031 14:05",
                             "Sun Mar 9 08:35:00 2031 -0530", "Mon, 10 Mar 2031 01:05:00 +1100"}) {
        EXPECT_EQ(DateTime::Parse(text).ToString("s"), "2031-03-09T14:05:00") << text;
    }
    // Fields out of range are refused, not carried over: February 30 does not become March 2, nor
    // hour 24 the next day.
    for (const char* text : {"", "2031-02-30", "2031-03-09T24:00:00", "Sun Foo 9 08:35:00 2031", "0000-01-01"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
    EXPECT_EQ(DateTime::FromUnixTime(86400).ToString(), "01/02/1970 00:00:00");
}

TEST(GitText, ALogGivesItsCommitsInOrder) {
    const auto commits = Git::GitCommit::ParseMany(
        "commit 0123456789ab\nAuthor: Zoë Lind <z@example.org>\nDate:   Sun Mar 9 14:05:00 2031 +0000\n\n"
        "    Light the lamps\n    \n    All of them.\n\n"
        "commit abc12\nMerge: 111 222\nAuthor: Bo <>\nDate:   Sat Mar 8 09:00:00 2031 +0100\n\n    Merge\n");
    ASSERT_EQ(commits.size(), 2u);
    // The "7" is the index passed in by the caller. The message loses its indentation and its
    // blank lines.
    EXPECT_EQ(commits[0].ToRevision("7").ToString(),
              "0123456789ab\r\n7\r\n2031-03-09T14:05:00\r\nZoë Lind\r\nLight the lamps\r\nAll of them.");
    EXPECT_FALSE(commits[0].Merge());
    EXPECT_EQ(commits[1].Merge().value().ToString(), "111 222");
    EXPECT_EQ(commits[1].ShortCommitHash() + commits[1].FullMessage(), "abc12Merge");
    // Text that does not hold a commit gives an empty result instead of an exception.
    EXPECT_FALSE(Git::GitCommit::Parse("fatal: no commits"));
}

TEST(GitText, AStatusLineGivesItsFile) {
    using Git::GitFileStatusRecord;
    // The first two characters are the status and the rest is the path, blanks included. A state
    // in either column prints the same way, and the pair MM, which has no letter of its own,
    // prints as the replacement character.
    for (auto [line, text] :
         {std::pair{" M src/a b.txt", "M  src/a b.txt"}, {"?? new", "?? new"}, {"MM x", "\uFFFD  x"}}) {
        EXPECT_EQ(GitFileStatusRecord::Parse(line).ToString(), text);
    }
    EXPECT_THROW(GitFileStatusRecord::Parse("word"), GitFileStatusRecord::ParseException);
}

using Processes = EngineTest;

TEST_F(Processes, ArgumentsAreSplitWithoutAShell) {
    // Quotes group words and "" stays as an empty argument, while $HOME and the semicolon arrive
    // as plain text. printf repeats its format for each argument. The newline at the end of the
    // output is added by RunProcess.
    EXPECT_EQ(RunProcess("printf", R"([%s]  "a b" "" $HOME;ls \"q\")").Output, "[a b][][$HOME;ls][\"q\"]\n");
    EXPECT_EQ(RunProcess("pwd", "", "/").Output, "/\n");
    // A program that cannot be started throws and gives no exit code.
    EXPECT_THROW(RunProcess("no-such-program", ""), Process::StartError);
}

TEST_F(Processes, BothStreamsAreReadToTheirEnd) {
    // The error stream is filled first with over 500,000 bytes, more than a pipe normally holds.
    // Reading output to its end before errors would leave both processes waiting. The blank line
    // from echo is missing from the expected output.
    const auto result = RunProcess("sh", R"(-c "seq 100000 >&2; seq 100000; echo; printf last")");
    EXPECT_THAT(result.Error.value(), testing::EndsWith("\n100000\n"));
    EXPECT_THAT(result.Output.value(), testing::EndsWith("\n100000\nlast\n"));
}

TEST_F(Processes, ASilentFailureLogsOnlyItsExitCode) {
    const auto result = RunProcess("sh", R"(-c "exit 3")", "", Process::ProcessLogLevel::Everything);
    // A stream that wrote nothing is an absent value, not an empty string.
    EXPECT_FALSE(result.Output || result.Error);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("ExitCode: 3"));
}

}  // namespace
