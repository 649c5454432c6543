/*
 * Turns the table's calls into room packets, and the peer's packets into delegate calls and
 * answers. Outgoing positions are repeated by an action that an "ok", stop() or a failed send
 * ends. Incoming packets are filtered and counted on the receive thread, then posted to the main
 * thread, where onAction and onControl handle them. Both threads meet only in the Shared block,
 * which the handlers keep alive; they also carry a plain pointer to the player, used only after
 * the destroyed flag was tested.
 */
#include "lan/NetPlayer.h"

#include <vector>

#include "lan/LanEvents.h"
#include "lan/RoomServer.h"
#include "platform/CallFunction.h"
#include "platform/CustomEvent.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Repeat.h"
#include "platform/Sequence.h"

using platform::Log;

namespace {

constexpr const char* kReplyEvent = LanEvents::REQUEST_REPLY;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

platform::EventDispatcher& events() { return platform::Director::getInstance().getEventDispatcher(); }

// The player whose reply is being dispatched, so that each waiting answer
// takes only its own player's replies (main thread only).
const void* replying = nullptr;

}  // namespace

bool NetPlayer::init(RoomClient* client) {
  if (!client || !Player::init("Net")) return false;
  _shared = std::make_shared<Shared>();
  // Must be set before the handlers are registered: the receive thread reads ownName without a
  // lock.
  _shared->ownName = client->getName();
  _active = false;
  _client = client;
  registerHandler("action", &NetPlayer::onAction);
  registerHandler("control", &NetPlayer::onControl);
  return true;
}

NetPlayer::~NetPlayer() {
  Log::write("~NetPlayer");
  // There is no shared block when init() refused its client.
  if (_shared) _shared->destroyed = true;
}

void NetPlayer::registerHandler(const std::string& type, void (NetPlayer::*handle)(const RoomPacket&)) {
  // The lambdas hold this share by value, so the block outlives the player while a handler or
  // posted function still needs it. The plain pointer beside it keeps nothing alive.
  std::shared_ptr<Shared> shared = _shared;
  NetPlayer* self = this;
  const char* where = type == "action" ? "onAction" : "onControl";
  _client->setHandler(type, [shared, self, handle, type, where](RoomClient&, const RoomPacket& packet) {
    // Receive thread: the sender first, so that only the peer's packets
    // count against the waiting limit; then copy and post, nothing more.
    if (!shared->acceptFrom(packet, where)) return;
    // fetch_add returns the count before the addition: with 31 waiting this packet becomes the
    // 32nd and passes, with 32 waiting it is taken back and dropped. Actions and controls share
    // the one count.
    if (shared->pending.fetch_add(1) >= MAX_PENDING) {
      shared->pending.fetch_sub(1);
      shared->log.write("NetPlayer: too many %s packets waiting, one dropped", type.c_str());
      return;
    }
    platform::Director::getInstance().getScheduler().postToMainThread([shared, self, handle, where, packet] {
      // Released before the destroyed test, so that both ways out free the place.
      shared->pending.fetch_sub(1);
      if (shared->destroyed) {
        Log::write("%s: NetPlayer instance was destroyed!", where);
        return;
      }
      (self->*handle)(packet);
    });
  });
}

// Checks the form only: "h2e2" passes and "j0a0" fails, as files end at 'i'. Whether a piece may
// move that way is not looked at here.
bool NetPlayer::isMoveText(const std::string& move) {
  return move.size() == 4 && move[0] >= 'a' && move[0] <= 'i' && move[1] >= '0' && move[1] <= '9' && move[2] >= 'a' &&
         move[2] <= 'i' && move[3] >= '0' && move[3] <= '9';
}

bool NetPlayer::Shared::acceptFrom(const RoomPacket& packet, const char* where) {
  const std::string from = packet["FROM"];
  // These names must be refused before PeerLock::accept, which adopts the first acceptable name it
  // hears: this device's own name could otherwise become the peer.
  if (from.empty() || from == ownName || RoomServer::isReservedName(from)) {
    log.write("%s: packet from \"%s\" refused", where, from.c_str());
    return false;
  }
  if (!peer.accept(from)) {
    log.write("%s: packet from \"%s\", who is not the peer \"%s\", refused", where, from.c_str(), peer.get().c_str());
    return false;
  }
  return true;
}

void NetPlayer::sendPosition(const std::string& fenWithMoves) {
  // Counts attempts since the latest start(), a failed one included.
  ++_sendCount;
  if (_client->emit("action", "position fen " + fenWithMoves) < 0) {
    // A move that cannot reach the other device would stall the game for
    // good: the connection counts as lost, so both players are told.
    Log::write("NetPlayer: position not sent (%d), the connection is given up", _sendCount);
    stopAllActionsByTag(SEND_ACTION_TAG);
    _client->dropConnection();
    return;
  }
  Log::write("NetPlayer: position sent (%d)", _sendCount);
}

// A reply extends the position sent by one move. The position sent itself,
// or one before it, can only be the other device resending an earlier
// turn's. The texts are compared as they travel: nothing new on the wire.
bool NetPlayer::isSentOrEarlier(const std::string& content) const {
  // With "position fen F moves h2e2 h9g7" sent, the same text or "position fen F moves h2e2" gives
  // true, while a text with a further move is longer and gives false. The added space makes the
  // match end at a whole word.
  const std::string sent = "position fen " + _sent;
  return sent == content || sent.rfind(content + " ", 0) == 0;
}

void NetPlayer::start(const std::string& fenWithMoves) {
  _sendCount = 0;
  _sent = fenWithMoves;
  // Repeats of an earlier position must end first: both would go out in turn, and one "ok" would
  // stop them together, as they share the tag.
  stopAllActionsByTag(SEND_ACTION_TAG);
  auto* sending = platform::Repeat::create(
      platform::Sequence::create({platform::CallFunction::create([this, fenWithMoves] { sendPosition(fenWithMoves); }),
                                  platform::Delay::create(SEND_INTERVAL)}),
      MAX_SENDS);
  sending->setTag(SEND_ACTION_TAG);
  runAction(sending);
  _active = true;
}

void NetPlayer::stop() {
  // Only positions and "ok" are ignored from here on; onControl does not test this flag, so
  // requests and replies still pass.
  _active = false;
  stopAllActions();
}

void NetPlayer::onAction(const RoomPacket& packet) {
  if (!_active) {
    Log::write("onAction: NetPlayer is not active, packet ignored");
    return;
  }
  const std::string content = packet["CONTENT"];
  // Tested before "ok", so a position is never mistaken for an answer whatever else its text
  // contains.
  if (contains(content, "position")) {
    std::string move;
    const bool withMove = contains(content, "moves");
    if (withMove) {
      std::vector<std::string> words;
      RoomPacket::split(content, words, " ");
      // The last word is the newest move: "position fen F moves h2e2 h9g7" gives "h9g7". A text
      // that ends at "moves" itself fails the move test.
      move = words.back();
      if (!isMoveText(move)) {
        Log::write("onAction: position with a bad last move \"%s\" refused", move.c_str());
        return;
      }
    }
    // Sent even when the move is not taken below, since this is what ends the other device's
    // repeats. A malformed move has returned above and gets no "ok".
    _client->emit("action", "ok");
    if (!withMove) {
      Log::write("onAction: position without a move");
      return;
    }
    if (isSentOrEarlier(content)) {
      Log::write("onAction: position is no reply to the one sent, its move \"%s\" not taken", move.c_str());
      return;
    }
    if (delegate && delegate->onMoveRequest) delegate->onMoveRequest(move);
    return;
  }
  // Only the sending ends; the player stays active to receive the peer's move.
  if (contains(content, "ok")) stopAllActionsByTag(SEND_ACTION_TAG);
}

void NetPlayer::dispatchReply(const std::string& reply) {
  Log::write("onControl: %s", reply.c_str());
  // Saved and restored, so that a dispatch started from within an answer leaves the outer one with
  // its own mark.
  const void* outer = replying;
  replying = _shared.get();
  events().dispatchCustomEvent(kReplyEvent, &reply);
  replying = outer;
  // Every answer this player waits for goes with the reply, whether it
  // answered or was of another kind.
  std::vector<platform::RefPtr<platform::CustomListener>> done;
  done.swap(_replyListeners);
  for (auto& listener : done) events().removeListener(listener.get());
}

// Contents are matched by substring and the first match wins; anything else is ignored. Replies
// are turned into the upper-case texts that the listeners of onRequest compare.
void NetPlayer::onControl(const RoomPacket& packet) {
  const std::string content = packet["CONTENT"];
  const bool hasDelegate = delegate != nullptr;
  if (contains(content, "request:regret")) {
    Log::write("onControl: request regret");
    if (hasDelegate && delegate->onRegretRequest) delegate->onRegretRequest();
  } else if (contains(content, "request:draw")) {
    Log::write("onControl: request draw");
    if (hasDelegate && delegate->onDrawRequest) delegate->onDrawRequest();
  } else if (contains(content, "request:resign")) {
    Log::write("onControl: request resign");
    if (hasDelegate && delegate->onResignRequest) delegate->onResignRequest();
  } else if (contains(content, "reply:regret:deny")) {
    dispatchReply("REPLY:REGRET:DENY");
  } else if (contains(content, "reply:regret:accept")) {
    dispatchReply("REPLY:REGRET:ACCEPT");
  } else if (contains(content, "reply:draw:accept")) {
    dispatchReply("REPLY:DRAW:ACCEPT");
  } else if (contains(content, "reply:draw:deny")) {
    dispatchReply("REPLY:DRAW:DENY");
  }
}

void NetPlayer::onRequest(const std::string& type, const std::string&, Answer answer) {
  if (type == "resign") {
    _client->emit("control", "request:resign");
    // Resigning needs no consent, so the answer comes at once and no listener is added.
    if (answer) answer(true);
    return;
  }
  if (type != "draw" && type != "regret") return;
  const std::string kind = type == "draw" ? "DRAW" : "REGRET";
  std::shared_ptr<Shared> shared = _shared;
  // Added before the request is sent, so the listener is in place when the reply comes.
  platform::CustomListener* listener = events().addCustomListener(
      kReplyEvent,
      [shared, kind, answer](platform::CustomEvent& event) {
        if (replying != shared.get()) return;
        if (shared->destroyed) {
          Log::write("onRequest: NetPlayer instance was destroyed!");
          return;
        }
        const std::string reply = event.text() ? *event.text() : std::string();
        Log::write("onRequest: %s", reply.c_str());
        if (!answer) return;
        // A waiting draw request calls answer(false) on "REPLY:DRAW:DENY". On
        // "REPLY:REGRET:ACCEPT" it calls nothing, and dispatchReply then removes it.
        if (contains(reply, ("REPLY:" + kind + ":DENY").c_str())) {
          answer(false);
        } else if (contains(reply, ("REPLY:" + kind + ":ACCEPT").c_str())) {
          answer(true);
        }
      },
      this);
  _replyListeners.emplace_back(listener);
  _client->emit("control", "request:" + type);
}

void NetPlayer::onReply(const std::string& type, const std::string& payload) {
  Log::write("NetPlayer::onReply: %s %s", type.c_str(), payload.c_str());
  if (type != "draw" && type != "regret") return;
  // Any payload other than "accept" is sent as a refusal.
  const char* verdict = payload == "accept" ? "accept" : "deny";
  _client->emit("control", "reply:" + type + ":" + verdict);
}
