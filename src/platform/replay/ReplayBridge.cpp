/*
 * Answers the game's bridge calls from recorded ones. The constructor splits the records into a
 * main-thread and a posted-work stream; Next picks the stream by OnPostedWork, checks the call
 * against the record due and steps on, and each override turns that record into a return value or
 * a JavaError. Runnables wait in posted_ until RunDueWork reaches their frame.
 */
#include "platform/replay/ReplayBridge.h"

#include <memory>
#include <utility>

#include "platform/replay/RecordingBridge.h"

namespace velmo::platform::replay {
namespace {

using Op = HostCallRecord::Op;
using Outcome = HostCallRecord::Outcome;

const char* OpName(Op op) {
  switch (op) {
    case Op::FindClass: return "class";
    case Op::StaticField: return "field";
    case Op::Void: return "call";
    case Op::String: return "text query";
    case Op::Boolean: return "yes/no query";
  }
  return "call";
}

std::string Describe(Op op, std::string_view name) { return std::string(OpName(op)) + " " + std::string(name); }

}  // namespace

ReplayBridge::ReplayBridge(const std::vector<HostCallRecord>& calls, Diverged diverged)
    : diverged_(std::move(diverged)) {
  // Keeps pointers into the caller's vector, which must outlive this bridge and not be changed
  // meanwhile.
  for (const HostCallRecord& c : calls) (c.onUiThread ? ui_ : main_).calls.push_back(&c);
}

void ReplayBridge::RunDueWork(uint64_t frame) {
  // The nth posted work is timed by the nth recorded UI-thread call, which takes each piece to
  // make one call. With calls at frames 12, 12 and 15, frame 12 runs two pieces and the third
  // waits.
  while (!posted_.empty() && workRun_ < ui_.calls.size() && ui_.calls[workRun_]->frame <= frame) {
    JavaRunnable work = std::move(posted_.front());
    posted_.pop_front();
    ++workRun_;
    RunAsPostedWork(work);
  }
}

std::string ReplayBridge::Unasked() const {
  // The main stream comes first; leftover posted calls are reported only when it is used up.
  for (const Stream* s : {&main_, &ui_})
    if (s->next < s->calls.size()) {
      const HostCallRecord& r = *s->calls[s->next];
      return std::to_string(s->calls.size() - s->next) + " recorded host calls were never made, from the " +
             Describe(r.op, r.name) + " of frame " + std::to_string(r.frame);
    }
  return {};
}

const HostCallRecord* ReplayBridge::Next(Op op, std::string_view name) {
  const bool ui = OnPostedWork();
  Stream& s = ui ? ui_ : main_;
  const std::string where = ui ? "posted host work" : "the game";
  if (s.next >= s.calls.size()) {
    diverged_(where + " made the " + Describe(op, name) + ", which the recording does not have");
    return nullptr;
  }
  const HostCallRecord* r = s.calls[s.next];
  // On a mismatch the stream does not advance, so the same record is still expected from the next
  // call.
  if (r->op != op || r->name != name) {
    diverged_(where + " made the " + Describe(op, name) + " where the recording has the " + Describe(r->op, r->name) +
              " of frame " + std::to_string(r->frame));
    return nullptr;
  }
  ++s.next;
  return r;
}

JavaRef ReplayBridge::Ref(const HostCallRecord* r) const {
  // A token: the silent host needs no object behind it.
  return r && r->outcome == Outcome::Found ? JavaRef(std::make_shared<int>(0)) : JavaRef();
}

void ReplayBridge::ThrowIfFailed(const HostCallRecord* r) {
  // Raises the failure with its recorded message, so the game takes the same error path again.
  if (r && r->outcome == Outcome::Failed) throw JavaError(r->text);
}

JavaRef ReplayBridge::FindClass(std::string_view className) { return Ref(Next(Op::FindClass, className)); }

JavaRef ReplayBridge::GetStaticObjectField(const JavaRef&, std::string_view field) {
  return Ref(Next(Op::StaticField, field));
}

void ReplayBridge::CallVoid(const JavaRef&, std::string_view method, Args args) {
  const HostCallRecord* r = Next(Op::Void, method);
  ThrowIfFailed(r);
  // After a divergence the work is dropped. A recorded failure has already thrown, so its work is
  // not queued either.
  if (!r) return;
  for (const JavaArg& arg : args)
    if (auto* work = std::get_if<JavaRunnable>(&arg)) posted_.push_back(*work);
}

std::optional<std::string> ReplayBridge::CallString(const JavaRef&, std::string_view method, Args) {
  const HostCallRecord* r = Next(Op::String, method);
  ThrowIfFailed(r);
  if (r && r->outcome == Outcome::Text) return r->text;
  // Covers both a recorded null answer and a divergence.
  return std::nullopt;
}

bool ReplayBridge::CallBoolean(const JavaRef&, std::string_view method, Args) {
  const HostCallRecord* r = Next(Op::Boolean, method);
  ThrowIfFailed(r);
  return r && r->outcome == Outcome::True;
}

}  // namespace velmo::platform::replay
