#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs independent pieces of work in child processes: the engine keeps its
// search state in process-wide records, so one process searches one position
// at a time, and a long judgement is spread over processes instead of
// threads. Each work item's result is a text handed back through a pipe.
class ProcessPool {
 public:
  ProcessPool() = delete;

  // The results of `work(i)` for every i below `count`, in index order,
  // computed by at most `jobs` processes (in this one when `jobs` is 1).
  // `cost(i)` estimates item i's work, to share it out evenly. An item
  // whose process failed reads as empty.
  static std::vector<std::string> map(int count, int jobs, const std::function<int(int)>& cost,
                                      const std::function<std::string(int)>& work);
};
