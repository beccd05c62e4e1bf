// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/fetch_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/working_folder.h"

namespace ky {
namespace {

// A fixed present, passed to the functions that take a time, so their results do not hang on the
// machine's clock. The server time 1'700'000'000 used below lies before it.
constexpr std::int64_t kNow = 1'800'000'000;
const std::string kAddress = "https://celestrak.org/NORAD/elements/gp.php?GROUP=amateur&FORMAT=tle";
const std::string kContent = "ISS (ZARYA)\r\n1 25544U ...\r\n2 25544 ...\r\n";

// The retry address differs from the fetched one, so a record that mixed up the two fields on its
// way to disk and back would be noticed.
TEST(FetchRecord, WrittenAndReadBack) {
  WorkingFolder folder;
  FetchRecord record = recordOfFetch(kAddress, 1'700'000'000, kContent);
  record.retryAddress = "http://other/";
  record.retryNotBeforeUnixS = kNow + 60;
  ASSERT_TRUE(writeFetchRecord("nasa.all", record));
  EXPECT_TRUE(std::filesystem::is_regular_file("nasa.all.source"));
  const std::optional<FetchRecord> back = readFetchRecord("nasa.all");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->address, kAddress);
  EXPECT_EQ(back->lastModifiedUnixS, 1'700'000'000);
  EXPECT_EQ(back->fileBytes, kContent.size());
  EXPECT_EQ(back->fileDigest, contentDigest(kContent));
  EXPECT_EQ(back->retryAddress, "http://other/");
  EXPECT_EQ(back->retryNotBeforeUnixS, kNow + 60);
}

// A link planted in the record's place, to a file or to nowhere, is
// replaced by the record: nothing is written through it.
TEST(FetchRecord, ALinkInTheRecordsPlaceIsReplacedNotWrittenThrough) {
  WorkingFolder folder;
  { std::ofstream("victim.txt") << "keep me\n"; }
  // The folder has to exist: otherwise a write through the dangling link would fail by itself, and
  // the last check would pass without proving anything.
  std::filesystem::create_directory("away");
  for (const char* to : {"victim.txt", "away/new.txt"}) {
    SCOPED_TRACE(to);
    // The first pass leaves a record under this name, and create_symlink throws when the name is
    // taken. Removing a name that is absent does no harm.
    std::filesystem::remove("nasa.all.source");
    std::filesystem::create_symlink(to, "nasa.all.source");
    ASSERT_TRUE(writeFetchRecord("nasa.all", recordOfFetch(kAddress, std::nullopt, kContent)));
    EXPECT_FALSE(std::filesystem::is_symlink("nasa.all.source"));
    ASSERT_TRUE(readFetchRecord("nasa.all").has_value());
    EXPECT_EQ(readFetchRecord("nasa.all")->address, kAddress);
  }
  std::ifstream victim("victim.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep me\n");
  EXPECT_FALSE(std::filesystem::exists("away/new.txt"));
}

// A record that is not there, not a regular file, too long, or damaged
// counts as none: the next update fetches the whole file.
TEST(FetchRecord, ADamagedRecordIsNone) {
  WorkingFolder folder;
  EXPECT_FALSE(readFetchRecord("nasa.all").has_value());
  // The last text is well-formed JSON with an address of 70000 letters and stands for the too long
  // case. Only the first 60 characters are printed on failure.
  for (const std::string& text : {std::string("not json"), std::string("[1,2]"), std::string("{\"address\":3}"),
                                 std::string("{\"address\":\"a\",\"bytes\":1,\"digest\":\"xyz\"}"),
                                 std::string("{\"address\":\"a\",\"bytes\":-1,\"digest\":\"1f\"}"),
                                 "{\"address\":\"" + std::string(70000, 'a') + "\",\"bytes\":1,\"digest\":\"1f\"}"}) {
    folder.put("nasa.all.source", text);
    EXPECT_FALSE(readFetchRecord("nasa.all").has_value()) << text.substr(0, 60);
  }
  std::filesystem::remove("nasa.all.source");
  // The name must be free, or mkfifo fails. Opening a pipe for reading normally blocks until a
  // writer comes, so a reader that did not guard against this would hang here instead of failing.
  ASSERT_EQ(::mkfifo("nasa.all.source", 0600), 0);
  EXPECT_FALSE(readFetchRecord("nasa.all").has_value());
}

// Starts from the one case that yields a time, then changes one input after another; each change
// alone must turn the answer into none.
TEST(FetchRecord, TheTimeAskedIsTheServersOnlyForTheSameAddressAndFile) {
  const FetchRecord record = recordOfFetch(kAddress, 1'700'000'000, kContent);
  EXPECT_EQ(askSinceUnixS(record, kAddress, kContent, kNow), 1'700'000'000);
  EXPECT_EQ(askSinceUnixS(std::nullopt, kAddress, kContent, kNow), std::nullopt);
  EXPECT_EQ(askSinceUnixS(record, kAddress + "&x=1", kContent, kNow), std::nullopt) << "another address";
  EXPECT_EQ(askSinceUnixS(record, kAddress, kContent + "\r\n", kNow), std::nullopt) << "the file changed since";
  // One digit differs, 25545 for 25544, so the byte count still matches and only the digest can
  // tell the files apart.
  EXPECT_EQ(askSinceUnixS(record, kAddress, "ISS (ZARYA)\r\n1 25544U ...\r\n2 25545 ...\r\n", kNow), std::nullopt)
      << "a file of the same length";
  // Address and content match here, but the server gave no time, so there is none to ask with.
  EXPECT_EQ(askSinceUnixS(recordOfFetch(kAddress, std::nullopt, kContent), kAddress, kContent, kNow), std::nullopt);
  // A record made by hand, or by a clock that was wrong: never a time later
  // than now.
  EXPECT_EQ(askSinceUnixS(recordOfFetch(kAddress, kNow + 1, kContent), kAddress, kContent, kNow), std::nullopt);
  // A time before 1970 is refused too, although it is not later than now.
  EXPECT_EQ(askSinceUnixS(recordOfFetch(kAddress, -5, kContent), kAddress, kContent, kNow), std::nullopt);
}

// The end of the wait is exclusive: with 120 seconds asked for, it holds at kNow and is over at
// exactly kNow + 120.
TEST(FetchRecord, AWaitAskedForHoldsForItsAddressUntilItsTime) {
  FetchRecord record = recordOfFetch(kAddress, std::nullopt, kContent);
  record.retryAddress = kAddress;
  record.retryNotBeforeUnixS = kNow + 120;
  EXPECT_EQ(retryNotBeforeUnixS(record, kAddress, kNow), kNow + 120);
  EXPECT_EQ(retryNotBeforeUnixS(record, kAddress, kNow + 120), std::nullopt) << "its time has come";
  EXPECT_EQ(retryNotBeforeUnixS(record, "http://elsewhere/", kNow), std::nullopt);
  // Ten days is 864000 seconds. A wait that far ahead is ignored, not shortened, so such a record
  // cannot hold updates back for long. The test leaves the exact limit open: it lies somewhere
  // from 120 seconds to below ten days.
  record.retryNotBeforeUnixS = kNow + 10 * 86400;
  EXPECT_EQ(retryNotBeforeUnixS(record, kAddress, kNow), std::nullopt) << "longer than any wait taken";
}

}  // namespace
}  // namespace ky
