// The engine as the game runs it: AIEngine on its own thread, commands and
// replies over two pipes.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/PipeStruct.h"
#include "engine/UcciEngine.h"

namespace {

class UcciThread : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(nCommand), 0);
    ASSERT_EQ(pipe(nReply), 0);
    serverReadFD = nCommand[0];
    serverWriteFD = nReply[1];
    engine_force_exit = false;
    engine = std::thread([] { AIEngine(); });
  }
  void TearDown() override {
    if (engine.joinable()) {
      engine_force_exit = true;
      engine.join();
    }
    for (int fd : {nCommand[0], nCommand[1], nReply[0], nReply[1]}) close(fd);
  }
  void Send(const std::string &text) { ASSERT_EQ(write(nCommand[1], text.data(), text.size()), ssize_t(text.size())); }
  // Reads reply lines until one starts with the word; returns it, or "" on time-out.
  std::string Await(const std::string &word, int nMs = 5000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs);
    while (std::chrono::steady_clock::now() < deadline) {
      size_t p;
      while ((p = buffer.find('\n')) != std::string::npos) {
        std::string line = buffer.substr(0, p);
        buffer.erase(0, p + 1);
        lines.push_back(line);
        if (line.compare(0, word.size(), word) == 0) return line;
      }
      pollfd pfd{nReply[0], POLLIN, 0};
      if (poll(&pfd, 1, 20) > 0) {
        char buf[4096];
        ssize_t n = read(nReply[0], buf, sizeof(buf));
        if (n <= 0) return "";
        buffer.append(buf, size_t(n));
      }
    }
    return "";
  }
  int nCommand[2], nReply[2];
  std::thread engine;
  std::string buffer;
  std::vector<std::string> lines;
};

TEST_F(UcciThread, WholeSessionOverPipes) {
  Send("ucci\n");
  EXPECT_EQ(Await("ucciok"), "ucciok");
  // Garbage and unknown options get no reply: the next reply is "readyok".
  Send("hello engine\nsetoption warpdrive on\nposition nonsense\ngo\nisready\n");
  EXPECT_EQ(Await("readyok"), "readyok");
  EXPECT_EQ(lines.size(), 2u);  // "ucciok", "readyok": nothing in between
  Send("setoption usebook false\nposition startpos moves h2e2 h9g7\ngo depth 3\n");
  std::string best = Await("bestmove");
  EXPECT_EQ(best.compare(0, 9, "bestmove "), 0) << best;
  // Formatted replies are followed by an empty line; "ucciok" is not.
  EXPECT_EQ(lines[1], "readyok");
  EXPECT_EQ(lines[lines.size() - 2], "");
  Send("stop\n");
  EXPECT_EQ(Await("nobestmove"), "nobestmove");
  Send("quit\n");
  EXPECT_EQ(Await("bye"), "bye");
  engine.join();
}

TEST_F(UcciThread, LineCutAcrossWritesIsKept) {
  Send("uc");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Send("ci\nisre");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Send("ady\n");
  EXPECT_EQ(Await("ucciok"), "ucciok");
  EXPECT_EQ(Await("readyok"), "readyok");
}

TEST_F(UcciThread, StopAndIsReadyDuringASearch) {
  Send("ucci\nsetoption usebook false\nposition startpos\ngo depth 30\n");
  ASSERT_EQ(Await("ucciok"), "ucciok");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Send("isready\n");
  EXPECT_EQ(Await("readyok"), "readyok");
  Send("stop\n");
  EXPECT_EQ(Await("bestmove", 10000).compare(0, 9, "bestmove "), 0);
}

TEST_F(UcciThread, QuitDuringASearchSaysBye) {
  Send("ucci\nsetoption usebook false\nposition startpos\ngo depth 30\n");
  ASSERT_EQ(Await("ucciok"), "ucciok");
  Send("quit\n");
  EXPECT_EQ(Await("bye", 10000), "bye");
  engine.join();
}

TEST_F(UcciThread, ForcedExitEndsIdleAndBusyEngine) {
  Send("ucci\nsetoption usebook false\nsetoption batch on\nposition startpos\ngo depth 30\n");
  ASSERT_EQ(Await("ucciok"), "ucciok");
  // Batch mode reads no commands during the search; the flag still ends it.
  engine_force_exit = true;
  EXPECT_EQ(Await("bye", 10000), "bye");
  engine.join();
}

TEST_F(UcciThread, WrongFirstLineEndsSilently) {
  Send("uci\n");
  engine.join();
  EXPECT_EQ(Await("", 100), "");
  EXPECT_TRUE(lines.empty());
}

TEST_F(UcciThread, SecondEngineIsRefusedWhileOneRuns) {
  Send("ucci\n");
  ASSERT_EQ(Await("ucciok"), "ucciok");
  // The engine's records are process-wide: a second run returns at once.
  EXPECT_EQ(AIEngine(), 0);
  Send("isready\n");
  EXPECT_EQ(Await("readyok"), "readyok");
}

TEST_F(UcciThread, ClosedCommandPipeEndsTheEngine) {
  Send("ucci\n");
  ASSERT_EQ(Await("ucciok"), "ucciok");
  close(nCommand[1]);
  nCommand[1] = dup(nCommand[0]);  // keep TearDown's close balanced
  EXPECT_EQ(Await("bye", 10000), "bye");
  engine.join();
}

}  // namespace
