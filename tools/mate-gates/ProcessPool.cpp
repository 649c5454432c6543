/*
 * Spreads work items over forked children and gathers their texts through one pipe per child.
 * Items are shared out by estimated cost before any fork, and each child sends its results
 * labelled by index, so the order of arrival does not matter. The parent drains every pipe before
 * it waits for the children.
 */
#include "tools/mate-gates/ProcessPool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

// A write to a pipe may take only part of the text, so the rest is sent again from where it
// stopped.
bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof(buffer))) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// "index length\n" then the result's bytes, for each item of a share.
void readResults(const std::string& text, std::vector<std::string>& results) {
  size_t at = 0;
  while (at < text.size()) {
    unsigned long index = 0, length = 0;
    const size_t eol = text.find('\n', at);
    if (eol == std::string::npos || std::sscanf(text.c_str() + at, "%lu %lu", &index, &length) != 2) return;
    // A cut-off last record, from a child that died while writing, is dropped, while the records
    // before it are kept.
    if (index >= results.size() || eol + 1 + length > text.size()) return;
    results[index] = text.substr(eol + 1, length);
    at = eol + 1 + length;
  }
}

}  // namespace

std::vector<std::string> ProcessPool::map(int count, int jobs, const std::function<int(int)>& cost,
                                          const std::function<std::string(int)>& work) {
  std::vector<std::string> results(static_cast<size_t>(std::max(count, 0)));
  if (jobs <= 1 || count <= 1) {
    for (int i = 0; i < count; ++i) results[i] = work(i);
    return results;
  }
  // The dearest items first, each to the share with the least work so far.
  std::vector<int> order(results.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return cost(a) > cost(b); });
  const int processes = std::min(jobs, count);
  std::vector<std::vector<int>> shares(processes);
  std::vector<long> load(processes, 0);
  for (int i : order) {
    // Costs 5, 4, 3 and 3 over two shares end as 5 + 3 and 4 + 3.
    const size_t least = std::min_element(load.begin(), load.end()) - load.begin();
    shares[least].push_back(i);
    load[least] += cost(i);
  }
  std::vector<int> pipes;
  std::vector<pid_t> children;
  // Output still buffered at the fork would be copied into each child and could be printed twice.
  std::fflush(nullptr);
  for (const std::vector<int>& share : shares) {
    int fds[2];
    if (pipe(fds) != 0) break;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      for (int i : share) {
        const std::string result = work(i);
        if (!writeAll(fds[1], std::to_string(i) + " " + std::to_string(result.size()) + "\n" + result)) _exit(1);
      }
      // Leaves without running the exit handlers and buffer flushes inherited from the parent.
      _exit(0);
    }
    // While the parent held this end open, readAll would never see the end of the data.
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      break;
    }
    pipes.push_back(fds[0]);
    children.push_back(pid);
  }
  // A child blocked on a full pipe waits until its turn to be read comes.
  for (int fd : pipes) {
    readResults(readAll(fd), results);
    close(fd);
  }
  // Waiting before reading could hang on a child that is blocked on a full pipe.
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
  return results;
}
