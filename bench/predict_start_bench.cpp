// SPDX-License-Identifier: GPL-3.0-or-later
// What a start of ky_pz-predict costs: `--help` as a whole process, beside
// /bin/true, the least a process can cost here. The aim is within 3 ms of
// it: nothing loaded at the start that the command does not use (libcurl
// only when an element file is fetched).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program to its end, its output thrown away.
bool runToEnd(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_TrueStart(benchmark::State& state) {
  for (auto _ : state)
    if (!runToEnd({"/bin/true"})) state.SkipWithError("/bin/true failed");
}
BENCHMARK(BM_TrueStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PredictHelp(benchmark::State& state) {
  for (auto _ : state)
    if (!runToEnd({KY_PREDICT_PROGRAM, "--help"})) state.SkipWithError("ky_pz-predict --help failed");
}
BENCHMARK(BM_PredictHelp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
