#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "game/table/Player.h"

// The computer: runs the search engine on a thread of its own and feeds it
// UCCI commands from a second thread, over two pipes (a third one wakes the
// command thread). Replies come back to the main thread as posted functions.
//
// The engine's state is process-wide, so only one AIPlayer exists at a
// time: create() returns null while another one lives.
//
// Cancellation: every request carries the generation current when it was
// queued. stop() starts a new generation, purges the queue, wakes the
// command thread out of its wait and cancels a move waiting for its reply
// delay; the command thread then stops the engine and reads it back to a
// known state ("stop", "isready" ... "readyok"), so no reply of an old
// search can ever be taken for the answer to a new one, and the main thread
// drops any reply of an older generation that was already on its way.
//
// None of the main thread's calls waits for the engine except creation
// (the handshake) and destruction (its "quit"), both bounded by Timing.
class AIPlayer : public Player {
 public:
  // How a request ended.
  enum class Status { REPLIED, STOPPED, TIMED_OUT, CLOSED };
  struct Reply {
    std::string line;  // the awaited line, "" unless REPLIED
    Status status = Status::CLOSED;
  };
  struct Request {
    std::string command;  // written followed by a newline; "" writes nothing
    std::string awaited;  // first word of the awaited line; "" awaits nothing
    int timeoutMs = 0;
    std::function<void(const Reply&)> callback;  // runs on the command thread
    uint64_t generation = 0;
  };
  // Time limits, in milliseconds. Tests shorten them.
  struct Timing {
    int ucciMs = 5000;       // first wait for "ucciok"
    int ucciRetryMs = 2000;  // a second, longer look for a late "ucciok"
    int readyMs = 2000;
    int quitMs = 2000;
    int settleMs = 2000;       // a stopped engine must report within this
    int graceMs = 2000;        // a blocking caller waits this much past its request
    int searchGraceMs = 1000;  // a search may overrun its think time by this
    int searchRetries = 1;     // searches tried again after one that gave nothing
  };
  // The engine's body, run on the engine thread with the descriptors it
  // reads commands from and writes replies to.
  using Engine = std::function<void(int commandFd, int replyFd)>;

  static constexpr int MOVE_ACTION_TAG = 0x5AE1;
  static const int LEVEL_SECONDS[8];

  static AIPlayer* create();
  static AIPlayer* create(Engine engine, const Timing& timing);
  static bool isEngineInUse();

  using Player::init;
  bool init() override;
  bool init(Engine engine, const Timing& timing);
  ~AIPlayer() override;

  // Levels 0..7 think 0, 1, 3, 6, 10, 20, 30 and 60 s; any other value is a
  // number of seconds, a negative one 0.
  void setLevel(int level);
  int getThinkTime() const { return _thinkTime; }
  const std::string& getBookPath() const { return _bookPath; }

  void start(const std::string& fenWithMoves) override;
  void stop() override;
  void onRequest(const std::string& type, const std::string& payload, Answer answer) override;
  void onReply(const std::string&, const std::string&) override {}
  // A hint for the side to move: the move text, "nobestmove", or "" when the
  // engine gave nothing (stopped, timed out). Never called once the player
  // is gone.
  void getHelp(const std::string& fenWithMoves, std::function<void(const std::string&)> callback);
  // What happens when the engine gives no move even after a retry; the
  // default resigns, so the game never waits for a move that cannot come.
  void setFailureHandler(std::function<void()> handler) { _onFailure = std::move(handler); }

  // Blocks the caller (bounded by the time-out plus the grace).
  std::string sendWithReply(const std::string& command, const std::string& awaited, int timeoutSeconds);
  void sendWithoutReply(const std::string& command);
  // `callback` runs later on the main thread with the reply line ("" when
  // none came), unless the player is gone by then.
  void sendWithCallBack(const std::string& command, const std::string& awaited, int timeoutSeconds,
                        std::function<void(const std::string&)> callback);
  void enqueueRequest(Request request);

 private:
  struct Pipes {
    int wakeRead = -1, wakeWrite = -1;
    int replyRead = -1, replyWrite = -1;
    int commandRead = -1, commandWrite = -1;
  };
  enum class Wait { GOT, TIMEOUT, WOKEN, CLOSED };

  void AI_Thread();
  void CMD_Thread();
  bool openPipes();
  void closePipes();
  bool handshake();
  void shutDown();

  // ---- command thread ----
  void serve(Request& request);
  Wait waitForLine(const std::string& awaited, int timeoutMs, bool wakeable, std::string* line,
                   std::string* firstTerminal);
  bool readReplies();
  bool takeLine(std::string* line);
  bool writeCommand(const std::string& command);
  bool settle(std::string* firstTerminal);
  void drainWakePipe();

  // ---- main thread ----
  std::string exchange(const std::string& command, const std::string& awaited, int timeoutMs);
  // Queues a request whose reply is handled on the main thread; with
  // `dropStale` a reply of an older generation is dropped there.
  void requestOnMainThread(const std::string& command, const std::string& awaited, int timeoutMs, bool dropStale,
                           std::function<void(const Reply&)> handler);
  void think(const std::string& fenWithMoves, int attempt);
  void onBestMove(const std::string& fenWithMoves, int attempt, const Reply& reply);
  void analyseDrawOffer(const std::string& fenWithMoves, Answer answer);
  int searchTimeoutMs() const;
  std::string goCommand() const;

  std::atomic<bool> _closing{false};
  std::shared_ptr<std::atomic<bool>> _destroyed;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<Request> _queue;
  std::thread _cmdThread;
  std::thread _aiThread;
  int _thinkTime = 0;
  Pipes _pipes;

  Engine _engine;
  Timing _timing;
  uint64_t _generation = 0;  // guarded by _mutex
  bool _inFlight = false;    // guarded by _mutex: a request is being served
  bool _ownsEngine = false;
  std::string _bookPath;
  std::function<void()> _onFailure;
  std::string _replyBuffer;  // command thread only
  bool _needSettle = false;  // command thread only
};
