/*
 * Plays by running an engine on its own thread and talking to it in text lines over two pipes.
 * Requests enter one queue; the command thread writes each to the engine, waits for the awaited
 * word and gives the outcome to the request's callback, so one request is served at a time. Search
 * replies hop to the main thread, where a move becomes a delayed action. A third pipe lets stop()
 * cut a wait short, and a generation number tells replies from before a stop from later ones. The
 * handshake comes before searches, and both threads end before the pipes are finally closed.
 */
#include "engine/AIPlayer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/BookCopy.h"
#include "engine/PipeStruct.h"
#include "engine/UcciEngine.h"
#include "game/model/Rule.h"
#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Sequence.h"

using platform::Log;

// Seconds of thinking, indexed by level. setLevel() checks against the same count of 8, so the two
// must change together.
const int AIPlayer::LEVEL_SECONDS[8] = {0, 1, 3, 6, 10, 20, 30, 60};

namespace {

// The engine's records are process-wide: one player may drive it at a time.
std::atomic<bool> s_engineInUse{false};

// The byte's value is never looked at; its arrival in the wake pipe is the whole message.
constexpr char kWakeByte = 'W';
constexpr size_t kReadChunk = 8192;
constexpr size_t kMaxPendingReply = 1 << 20;
constexpr float kShortThinkDelay = 0.8f;

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

std::string firstWord(const std::string& line) {
  const std::vector<std::string> w = words(line);
  return w.empty() ? std::string() : w.front();
}

bool isTerminal(const std::string& first) { return first == "bestmove" || first == "nobestmove"; }

// A search ends on either of its two answers, never on a word inside a line.
bool matches(const std::string& first, const std::string& awaited) {
  return first == awaited || (awaited == "bestmove" && first == "nobestmove");
}

// The steady clock keeps deadlines right when the system's time is changed.
int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Resetting to -1 turns a second call into a no-op. Teardown needs that, since the engine thread
// and shutDown() close some ends before closePipes() goes over them all.
void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

bool makePipe(int* readEnd, int* writeEnd, bool nonBlocking) {
  int fds[2];
  // Close-on-exec keeps the ends out of programs the process may start. Non-blocking is for the
  // wake pipe, which is drained by reading until nothing is left.
  if (::pipe2(fds, O_CLOEXEC | (nonBlocking ? O_NONBLOCK : 0)) != 0) return false;
  *readEnd = fds[0];
  *writeEnd = fds[1];
  return true;
}

// Whole-file reads of the engine go through the platform, which deciphers.
bool readDataFile(const char* name, unsigned char** data, size_t* size) {
  const platform::DataBlock block = platform::FileUtils::getInstance()->getDataFromFile(name);
  if (block.isNull()) return false;
  // The extra byte keeps an empty file from asking malloc for zero bytes, which may return null
  // and look like a failure.
  unsigned char* copy = static_cast<unsigned char*>(std::malloc(block.getSize() + 1));
  if (copy == nullptr) return false;
  std::memcpy(copy, block.getBytes(), block.getSize());
  *data = copy;
  *size = block.getSize();
  return true;
}

void logEngineLine(const char* line) { Log::write("%s", line); }

void installEngineHooks() {
  EngineFileHooks hooks{};
  hooks.lpfnReadWholeFile = &readDataFile;
  hooks.lpfnLog = &logEngineLine;
  const std::string dir = platform::FileUtils::getInstance()->getWritablePath();
  // The path is copied with its terminating zero. One that does not fit is left out whole, not
  // cut, and the field stays empty from the initialisation above.
  if (dir.size() < sizeof(hooks.szWritableDir)) std::memcpy(hooks.szWritableDir, dir.c_str(), dir.size() + 1);
  SetEngineFileHooks(&hooks);
}

void runBuiltInEngine(int commandFd, int replyFd) {
  // The descriptors travel through globals, one reason why two players cannot run the built-in
  // engine at once.
  serverReadFD = commandFd;
  serverWriteFD = replyFd;
  AIEngine();
}

}  // namespace

AIPlayer* AIPlayer::create() { return platform::createAndInit<AIPlayer>(); }

AIPlayer* AIPlayer::create(Engine engine, const Timing& timing) {
  return platform::createAndInit<AIPlayer>(std::move(engine), timing);
}

bool AIPlayer::isEngineInUse() { return s_engineInUse.load(); }

bool AIPlayer::init() { return init(nullptr, Timing()); }

bool AIPlayer::init(Engine engine, const Timing& timing) {
  if (!Player::init("AI")) return false;
  bool expected = false;
  // Test and claim are one atomic step, so of two players starting together one wins. The loser
  // returns before _ownsEngine is set, and its destructor then leaves the winner's claim alone.
  if (!s_engineInUse.compare_exchange_strong(expected, true)) {
    Log::write("AIPlayer: the engine already serves another player");
    return false;
  }
  _ownsEngine = true;
  // An earlier player's forced shutdown may have left this flag set, and it is shared by the whole
  // process.
  engine_force_exit.store(false);
  _closing.store(false);
  // Shared ownership lets callbacks read this flag after the player itself is gone.
  _destroyed = std::make_shared<std::atomic<bool>>(false);
  _thinkTime = 0;
  _engine = engine ? std::move(engine) : Engine(&runBuiltInEngine);
  _timing = timing;
  // A reader that went away must fail a write, not end the process.
  ::signal(SIGPIPE, SIG_IGN);
  // From here on a failure just returns; shutDown() closes the pipes that were made and gives up
  // the claim on the engine.
  if (!openPipes()) {
    Log::write("AIPlayer: cannot make the engine's pipes (%s)", std::strerror(errno));
    return false;
  }
  installEngineHooks();
  // Before the engine boots, so its own look-up finds the fresh copy.
  _bookPath = BookCopy::install();
  _aiThread = std::thread(&AIPlayer::AI_Thread, this);
  _cmdThread = std::thread(&AIPlayer::CMD_Thread, this);
  if (!handshake()) return false;
  // The result is not looked at: an engine that misses this deadline does not fail the start.
  exchange("isready", "readyok", _timing.readyMs);
  if (!_bookPath.empty()) {
    sendWithoutReply("setoption bookfiles " + _bookPath);
    Log::write("bookPath: %s", _bookPath.c_str());
  }
  return true;
}

bool AIPlayer::handshake() {
  // exchange() gives an empty string on a timeout or a closed pipe, so comparing the first word
  // covers those cases as well.
  if (firstWord(exchange("ucci", "ucciok", _timing.ucciMs)) == "ucciok") return true;
  // A slow start still counts: keep listening rather than asking again,
  // which the engine would ignore anyway once it has booted.
  if (firstWord(exchange("", "ucciok", _timing.ucciRetryMs)) == "ucciok") return true;
  Log::write("Mayday: Engine not reponse for ucci!!!");
  return false;
}

AIPlayer::~AIPlayer() { shutDown(); }

void AIPlayer::shutDown() {
  // Set first, so replies already posted to the main thread are dropped when they run.
  if (_destroyed) _destroyed->store(true);
  if (_cmdThread.joinable()) {
    stop();
    if (_aiThread.joinable()) {
      // "quit" travels through the queue like other commands, so the command thread must still be
      // running here.
      if (firstWord(exchange("quit", "bye", _timing.quitMs)) != "bye") {
        Log::write("Mayday: Engine not response!!!");
        engine_force_exit.store(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    {
      // Setting the flag under the mutex means the command thread cannot test it, miss the change
      // and then sleep through the notification.
      std::lock_guard<std::mutex> lock(_mutex);
      _closing.store(true);
      // A thread waiting in poll does not hear the condition variable, so a request in progress
      // needs the wake byte.
      if (_inFlight) (void)!::write(_pipes.wakeWrite, &kWakeByte, 1);
    }
    _wake.notify_all();
    _cmdThread.join();
  } else {
    Log::write("cmdThread not joinable");
  }
  // The command thread is gone: its ends can close. End of input also ends
  // an engine that ignored both "quit" and the exit flag.
  closeFd(_pipes.commandWrite);
  if (_aiThread.joinable()) {
    _aiThread.join();
  } else {
    Log::write("aiThread not joinable");
  }
  // Both threads have ended by now, so no descriptor is closed under a reader or writer.
  closePipes();
  // Released last: a new player must not start while the old engine thread still uses the shared
  // records.
  if (_ownsEngine) s_engineInUse.store(false);
  _ownsEngine = false;
  Log::write("~AIPlayer");
}

bool AIPlayer::openPipes() {
  // The first failure ends the chain; closePipes() later closes the pair or pairs already made.
  return makePipe(&_pipes.wakeRead, &_pipes.wakeWrite, true) &&
         makePipe(&_pipes.replyRead, &_pipes.replyWrite, false) &&
         makePipe(&_pipes.commandRead, &_pipes.commandWrite, false);
}

void AIPlayer::closePipes() {
  closeFd(_pipes.wakeRead);
  closeFd(_pipes.wakeWrite);
  closeFd(_pipes.replyRead);
  closeFd(_pipes.replyWrite);
  closeFd(_pipes.commandRead);
  closeFd(_pipes.commandWrite);
}

// ---- levels and turns ----

void AIPlayer::setLevel(int level) {
  if (level >= 0 && level < 8) {
    _thinkTime = LEVEL_SECONDS[level];
    return;
  }
  // From 8 upwards the number is taken as seconds itself: level 4 gives 10 seconds from the table,
  // while 15 gives 15.
  _thinkTime = level < 0 ? 0 : level;
}

// The engine is told milliseconds: 6 seconds become "go time 6000".
std::string AIPlayer::goCommand() const { return "go time " + std::to_string(_thinkTime * 1000); }

// The grace time lets the engine use its full allowance before the wait counts as a timeout.
int AIPlayer::searchTimeoutMs() const { return _thinkTime * 1000 + _timing.searchGraceMs; }

void AIPlayer::start(const std::string& fenWithMoves) { think(fenWithMoves, 0); }

void AIPlayer::think(const std::string& fenWithMoves, int attempt) {
  // Position and search are two queue entries; they reach the engine in this order because the
  // queue is first in, first out.
  sendWithoutReply("position fen " + fenWithMoves);
  requestOnMainThread(goCommand(), "bestmove", searchTimeoutMs(), true,
                      [this, fenWithMoves, attempt](const Reply& reply) { onBestMove(fenWithMoves, attempt, reply); });
}

void AIPlayer::onBestMove(const std::string& fenWithMoves, int attempt, const Reply& reply) {
  // Closed while the player goes away is no answer to act on; closed
  // otherwise, the engine died, which is a failure like a silent one.
  if (reply.status == Status::STOPPED || (reply.status == Status::CLOSED && _closing.load())) return;
  const std::vector<std::string> w = words(reply.line);
  if (reply.status == Status::REPLIED && !w.empty() && w[0] == "nobestmove") {
    // The engine has no move either because there is none (the side is
    // lost) or because it judges the position a dead draw.
    const bool hasMoves = !Rule::getInstance()->generateAllMoves(fenWithMoves).empty();
    if (delegate == nullptr) return;
    if (hasMoves && delegate->onDrawClaim) {
      delegate->onDrawClaim();
    } else if (delegate->onResignRequest) {
      delegate->onResignRequest();
    }
    return;
  }
  if (reply.status != Status::REPLIED || w.size() < 2) {
    // Attempts count from 0, so with searchRetries at 1 the position is searched twice before
    // giving up.
    if (attempt < _timing.searchRetries) {
      Log::write("AIPlayer: no move from the engine, searching again");
      think(fenWithMoves, attempt + 1);
      return;
    }
    Log::write("Mayday: Engine gave no move");
    // A failure handler, when set, takes the place of resigning.
    if (_onFailure) {
      _onFailure();
    } else if (delegate != nullptr && delegate->onResignRequest) {
      delegate->onResignRequest();
    }
    return;
  }
  const std::string move = w[1];
  // The move is played as an action so that stop() can still cancel it by its tag. With under 2
  // seconds of thinking it waits 0.8 seconds first; otherwise there is no added delay.
  platform::Action* play =
      platform::Sequence::create({platform::Delay::create(_thinkTime < 2 ? kShortThinkDelay : 0.0f),
                                  platform::CallFunction::create([this, move]() {
                                    if (delegate != nullptr && delegate->onMoveRequest) delegate->onMoveRequest(move);
                                  })});
  play->setTag(MOVE_ACTION_TAG);
  runAction(play);
}

void AIPlayer::stop() {
  Log::write("stop");
  // Cancels a move that was already answered but is still waiting out its delay.
  stopAllActionsByTag(MOVE_ACTION_TAG);
  std::deque<Request> purged;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Raising the generation and emptying the queue under one lock splits requests cleanly into
    // those before the stop and those after it.
    ++_generation;
    purged.swap(_queue);
    if (_inFlight && _pipes.wakeWrite >= 0) {
      Log::write("wakeup CMD_Thread");
      (void)!::write(_pipes.wakeWrite, &kWakeByte, 1);
    }
  }
  // Callbacks run outside the lock, because one that queued a new request would otherwise block on
  // the same mutex.
  for (Request& request : purged) {
    Log::write("purge request(%s)", request.command.c_str());
    if (request.callback) request.callback(Reply{std::string(), Status::STOPPED});
  }
}

void AIPlayer::getHelp(const std::string& fenWithMoves, std::function<void(const std::string&)> callback) {
  sendWithoutReply("position fen " + fenWithMoves);
  // Stale replies are not dropped here, so a stopped request still tells the caller, with an empty
  // string.
  requestOnMainThread(goCommand(), "bestmove", searchTimeoutMs(), false, [callback](const Reply& reply) {
    if (!callback) return;
    const std::vector<std::string> w = words(reply.line);
    if (reply.status != Status::REPLIED || w.empty() || !isTerminal(w[0])) {
      callback(std::string());
    } else if (w[0] == "nobestmove") {
      callback("nobestmove");
    } else if (w.size() >= 2) {
      callback(w[1]);
    }
  });
}

// ---- the opponent's requests ----

void AIPlayer::onRequest(const std::string& type, const std::string& payload, Answer answer) {
  if (type == "draw") {
    analyseDrawOffer(payload, std::move(answer));
  } else if (type == "regret" || type == "resign") {
    // These are granted without asking the engine; a draw offer alone needs a search.
    if (answer) answer(true);
  } else if (type == "move") {
    if (delegate != nullptr && delegate->onMoveRequest) delegate->onMoveRequest(payload);
  } else if (answer) {
    answer(false);
  }
}

// Accepts when, after its own best reply, the engine would offer a draw
// itself. Both searches run in the background; the answer comes later.
void AIPlayer::analyseDrawOffer(const std::string& fenWithMoves, Answer answer) {
  if (!answer) answer = [](bool) {};
  sendWithoutReply("position fen " + fenWithMoves);
  requestOnMainThread("go time 0", "bestmove", 1000, false, [this, fenWithMoves, answer](const Reply& reply) {
    const std::vector<std::string> w = words(reply.line);
    if (reply.status != Status::REPLIED || w.size() < 2 || w[0] != "bestmove") {
      answer(false);
      return;
    }
    // The engine's reply is added to the move list: "F moves a" becomes "F moves a b", while a
    // bare "F" becomes "F moves b".
    std::string longer = fenWithMoves;
    longer += longer.find(" moves ") != std::string::npos ? " " : " moves ";
    longer += w[1];
    sendWithoutReply("position fen " + longer);
    // Half the thinking time is used: 10 seconds give "go draw time 5000" with a limit of (10 / 2
    // + 1) * 1000 = 6000 ms.
    requestOnMainThread("go draw time " + std::to_string(_thinkTime * 500), "bestmove", (_thinkTime / 2 + 1) * 1000,
                        false, [answer](const Reply& verdict) {
                          bool offered = false;
                          if (verdict.status == Status::REPLIED) {
                            const std::vector<std::string> v = words(verdict.line);
                            // Starts after "bestmove" and the move itself, so "bestmove h2e2 draw"
                            // counts as an offer.
                            for (size_t i = 2; i < v.size(); ++i) offered = offered || v[i] == "draw";
                          }
                          answer(offered);
                        });
  });
}

// ---- requests ----

void AIPlayer::enqueueRequest(Request request) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Stamped under the lock that guards the push: a stop either purges this request or comes
    // before it and leaves it current.
    request.generation = _generation;
    _queue.push_back(std::move(request));
  }
  _wake.notify_one();
}

// Blocks the caller until the reply or the time limit. It must not be called from the command
// thread, which would then wait for a reply that it alone can deliver.
std::string AIPlayer::exchange(const std::string& command, const std::string& awaited, int timeoutMs) {
  struct Slot {
    std::mutex mutex;
    std::condition_variable done;
    bool ready = false;
    std::string text;
  };
  // Shared with the request: a reply after the caller gave up lands here
  // and goes with the slot.
  auto slot = std::make_shared<Slot>();
  Request request;
  request.command = command;
  request.awaited = awaited;
  request.timeoutMs = timeoutMs;
  request.callback = [slot](const Reply& reply) {
    std::lock_guard<std::mutex> lock(slot->mutex);
    slot->text = reply.status == Status::REPLIED ? reply.line : std::string();
    slot->ready = true;
    slot->done.notify_all();
  };
  enqueueRequest(std::move(request));
  std::unique_lock<std::mutex> lock(slot->mutex);
  // The wait outlasts the request's own limit by the grace time, leaving the command thread room
  // to report a timeout itself. If nothing came at all, the text is still empty.
  slot->done.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0) + _timing.graceMs),
                      [&slot]() { return slot->ready; });
  return slot->text;
}

std::string AIPlayer::sendWithReply(const std::string& command, const std::string& awaited, int timeoutSeconds) {
  Log::write("sendWithReply(cmd:%s reply:%s timeout:%d)", command.c_str(), awaited.c_str(), timeoutSeconds);
  const std::string reply = exchange(command, awaited, timeoutSeconds * 1000);
  Log::write("sendWithReply Got(%s)", reply.c_str());
  return reply;
}

void AIPlayer::sendWithoutReply(const std::string& command) {
  Log::write("sendWithoutReply: %s", command.c_str());
  Request request;
  // With no awaited word, serve() writes the command and moves on without reading.
  request.command = command;
  enqueueRequest(std::move(request));
}

void AIPlayer::sendWithCallBack(const std::string& command, const std::string& awaited, int timeoutSeconds,
                                std::function<void(const std::string&)> callback) {
  Log::write("sendWithCallBack(cmd:%s reply:%s timeout:%d)", command.c_str(), awaited.c_str(), timeoutSeconds);
  // The callback also runs after a timeout or a stop, and then gets an empty line.
  requestOnMainThread(command, awaited, timeoutSeconds * 1000, false, [callback](const Reply& reply) {
    if (callback) callback(reply.line);
  });
}

void AIPlayer::requestOnMainThread(const std::string& command, const std::string& awaited, int timeoutMs,
                                   bool dropStale, std::function<void(const Reply&)> handler) {
  uint64_t generation;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    generation = _generation;
  }
  // The closure keeps its own hold on the flag, which must be tested before a member is touched,
  // since the player may be gone by then.
  std::shared_ptr<std::atomic<bool>> destroyed = _destroyed;
  Request request;
  request.command = command;
  request.awaited = awaited;
  request.timeoutMs = timeoutMs;
  request.callback = [this, destroyed, command, generation, dropStale, handler](const Reply& reply) {
    Log::write("sendWithCallBack Got(%s)", reply.line.c_str());
    // The request's callback runs on the command thread or in whatever thread called stop();
    // posting moves the handler to the main thread.
    platform::Director::getInstance().getScheduler().postToMainThread(
        [this, destroyed, command, generation, dropStale, handler, reply]() {
          if (destroyed->load()) {
            Log::write("AIPlayer instance was destroyed! %s(%s)", command.c_str(), reply.line.c_str());
            return;
          }
          if (dropStale) {
            std::lock_guard<std::mutex> lock(_mutex);
            // Checked on arrival and not when posted, because a stop can come between the two.
            if (generation != _generation) {
              Log::write("AIPlayer: reply of a stopped request dropped %s(%s)", command.c_str(), reply.line.c_str());
              return;
            }
          }
          handler(reply);
        });
  };
  enqueueRequest(std::move(request));
}

// ---- threads ----

void AIPlayer::AI_Thread() {
  Log::write("AIEngine_Thread start.");
  _engine(_pipes.commandRead, _pipes.replyWrite);
  // Closing the engine's ends tells the other side that it has finished: reads of replies reach
  // end of file and further commands fail to write.
  closeFd(_pipes.commandRead);
  closeFd(_pipes.replyWrite);
  Log::write("AIEngine_Thread exit.");
}

void AIPlayer::CMD_Thread() {
  Log::write("CMD_Thread start.");
  for (;;) {
    Request request;
    bool stale = false;
    {
      std::unique_lock<std::mutex> lock(_mutex);
      // Cleared and set under the mutex, so stop() writes a wake byte only while a request is out
      // of the queue and being served.
      _inFlight = false;
      _wake.wait(lock, [this]() { return _closing.load() || !_queue.empty(); });
      if (_closing.load()) {
        std::deque<Request> purged;
        purged.swap(_queue);
        // Unlocked before the callbacks run, for the same reason as in stop(). Each request left
        // in the queue still hears that the player closed.
        lock.unlock();
        for (Request& r : purged)
          if (r.callback) r.callback(Reply{std::string(), Status::CLOSED});
        break;
      }
      request = std::move(_queue.front());
      _queue.pop_front();
      _inFlight = true;
      // Wake bytes still here belong to stops that are already reflected in
      // the generation; only a later stop may cut this request short.
      drainWakePipe();
      stale = request.generation != _generation;
    }
    if (stale) {
      if (request.callback) request.callback(Reply{std::string(), Status::STOPPED});
      continue;
    }
    serve(request);
  }
  Log::write("CMD_Thread exit.");
}

void AIPlayer::serve(Request& request) {
  // An earlier settle failed, so lines of an old search may still come. Its late "bestmove" would
  // pass for the answer to this request, hence another try before the command is written.
  if (_needSettle && !_closing.load()) _needSettle = !settle(nullptr);
  Reply reply;
  // An empty command writes nothing and just listens, as the handshake's second round does.
  if (!request.command.empty() && !writeCommand(request.command)) {
    reply.status = Status::CLOSED;
  } else if (request.awaited.empty()) {
    reply.status = Status::REPLIED;
  } else {
    const bool search = request.awaited == "bestmove";
    std::string line;
    switch (waitForLine(request.awaited, request.timeoutMs, true, &line, nullptr)) {
      case Wait::GOT: reply = Reply{line, Status::REPLIED}; break;
      case Wait::WOKEN:
        reply.status = _closing.load() ? Status::CLOSED : Status::STOPPED;
        // Only an interrupted search leaves the engine busy; other commands need no "stop".
        if (search && !_closing.load()) _needSettle = !settle(nullptr);
        break;
      case Wait::TIMEOUT: {
        reply.status = Status::TIMED_OUT;
        if (!search) break;
        // Ask the engine for what it has; a move found so far still counts.
        std::string terminal;
        // The engine's answer to "stop" is collected here, and a final line among it turns the
        // timeout into a normal reply.
        _needSettle = !settle(&terminal);
        if (!terminal.empty()) reply = Reply{terminal, Status::REPLIED};
        break;
      }
      case Wait::CLOSED: reply.status = Status::CLOSED; break;
    }
  }
  if (request.callback) request.callback(reply);
}

// Stops whatever the engine does and reads it back to idle: "stop" ends a
// search (or, idle, answers "nobestmove"), and everything before the
// "readyok" of the "isready" behind it is old.
bool AIPlayer::settle(std::string* firstTerminal) {
  if (!writeCommand("stop") || !writeCommand("isready")) return false;
  std::string line;
  // Not wakeable, so another stop() cannot break this off halfway; settleMs bounds the wait
  // instead.
  return waitForLine("readyok", _timing.settleMs, false, &line, firstTerminal) == Wait::GOT;
}

AIPlayer::Wait AIPlayer::waitForLine(const std::string& awaited, int timeoutMs, bool wakeable, std::string* line,
                                     std::string* firstTerminal) {
  // The deadline is fixed once, so an engine that keeps printing other lines does not extend it.
  const int64_t deadline = nowMs() + std::max(timeoutMs, 0);
  for (;;) {
    std::string taken;
    // Buffered lines go first: poll sees the pipe alone and would wait although a full line had
    // already been read.
    while (takeLine(&taken)) {
      const std::string first = firstWord(taken);
      // The first final line is kept, because a "nobestmove" answering "stop" may follow the real
      // result.
      if (firstTerminal != nullptr && firstTerminal->empty() && isTerminal(first)) *firstTerminal = taken;
      if (matches(first, awaited)) {
        *line = taken;
        return Wait::GOT;
      }
    }
    if (_closing.load()) return Wait::CLOSED;
    const int64_t remaining = deadline - nowMs();
    if (remaining <= 0) {
      Log::write("CMD_Thread select timeout");
      return Wait::TIMEOUT;
    }
    pollfd fds[2] = {{_pipes.replyRead, POLLIN, 0}, {_pipes.wakeRead, POLLIN, 0}};
    const int ready = ::poll(fds, wakeable ? 2 : 1, static_cast<int>(remaining));
    if (ready < 0) {
      if (errno == EINTR) continue;
      Log::write("CMD_Thread select error");
      return Wait::CLOSED;
    }
    // Back to the top, where the deadline test decides whether this was the timeout.
    if (ready == 0) continue;
    // Looked at before the replies, so a stop wins over an answer that arrives at the same moment.
    if (wakeable && (fds[1].revents & POLLIN)) {
      {
        // stop() writes its byte under this mutex, so draining cannot run in the middle of a stop.
        std::lock_guard<std::mutex> lock(_mutex);
        drainWakePipe();
      }
      Log::write("CMD_Thread wakeup");
      return Wait::WOKEN;
    }
    // A hang-up is read like data: output still in the pipe comes first, and then the read returns
    // 0.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      if (!readReplies()) return Wait::CLOSED;
    }
  }
}

bool AIPlayer::readReplies() {
  char buffer[kReadChunk];
  const ssize_t n = ::read(_pipes.replyRead, buffer, sizeof(buffer));
  if (n > 0) {
    // Complete lines were taken out before this read, so more than 1 MiB here is a single
    // unfinished line; it is dropped to bound the memory.
    if (_replyBuffer.size() > kMaxPendingReply) _replyBuffer.clear();
    _replyBuffer.append(buffer, static_cast<size_t>(n));
    return true;
  }
  // An interrupted read is no end of output; true sends the caller round its loop again.
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  return false;  // end of the engine's output
}

bool AIPlayer::takeLine(std::string* line) {
  const size_t end = _replyBuffer.find('\n');
  // A partial line stays in the buffer until a later read completes it.
  if (end == std::string::npos) return false;
  line->assign(_replyBuffer, 0, end);
  _replyBuffer.erase(0, end + 1);
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

bool AIPlayer::writeCommand(const std::string& command) {
  const std::string text = command + "\n";
  size_t done = 0;
  while (done < text.size()) {
    // A pipe may accept part of the text, so the rest is written from where the last write ended.
    const ssize_t n = ::write(_pipes.commandWrite, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void AIPlayer::drainWakePipe() {
  char buffer[64];
  // Ends when the non-blocking read finds the pipe empty; on a blocking pipe this would hang.
  while (::read(_pipes.wakeRead, buffer, sizeof(buffer)) > 0) {}
}
