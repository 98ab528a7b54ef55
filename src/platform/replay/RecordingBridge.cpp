/*
 * Forwards each call to the inner bridge, then logs the answer or the JavaError that came back, so
 * the log holds outcomes and not intentions. Runnables passed to CallVoid are wrapped so that a
 * per-thread count marks the calls they make later. HostCallLog collects records from both threads
 * under its mutex until they are taken or the log is closed.
 */
#include "platform/replay/RecordingBridge.h"

#include <utility>

namespace velmo::platform::replay {
namespace {

// A depth rather than a flag, so nested posted work stays marked until the outermost piece ends.
// Being per thread, it leaves calls made meanwhile on other threads unmarked.
thread_local int t_postedWork = 0;

using Op = HostCallRecord::Op;
using Outcome = HostCallRecord::Outcome;

}  // namespace

bool OnPostedWork() { return t_postedWork > 0; }

void RunAsPostedWork(const std::function<void()>& fn) {
  ++t_postedWork;
  try {
    fn();
  } catch (...) {
    --t_postedWork;
    throw;
  }
  --t_postedWork;
}

void HostCallLog::Add(HostCallRecord record) {
  std::lock_guard lock(mutex_);
  // Closing stops new records only; those already pending can still be taken.
  if (!closed_) pending_.push_back(std::move(record));
}

std::vector<HostCallRecord> HostCallLog::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(pending_, {});
}

void HostCallLog::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
}

RecordingBridge::RecordingBridge(JavaBridge& inner, std::shared_ptr<HostCallLog> log,
                                 std::function<uint64_t()> mainFrame)
    : inner_(inner), log_(std::move(log)), mainFrame_(std::move(mainFrame)) {}

void RecordingBridge::Log(Op op, std::string_view name, Outcome outcome, std::string text) {
  HostCallRecord r;
  r.onUiThread = OnPostedWork();
  // Posted work may run on another thread, so it reads the atomic frame in the shared log and
  // leaves mainFrame_ to the main thread.
  r.frame = r.onUiThread ? log_->frame.load() : mainFrame_();
  r.op = op;
  r.name = name;
  r.outcome = outcome;
  r.text = std::move(text);
  log_->Add(std::move(r));
}

JavaRef RecordingBridge::FindClass(std::string_view className) {
  JavaRef found = inner_.FindClass(className);
  Log(Op::FindClass, className, found ? Outcome::Found : Outcome::Missing);
  return found;
}

JavaRef RecordingBridge::GetStaticObjectField(const JavaRef& javaClass, std::string_view field) {
  JavaRef found = inner_.GetStaticObjectField(javaClass, field);
  Log(Op::StaticField, field, found ? Outcome::Found : Outcome::Missing);
  return found;
}

void RecordingBridge::CallVoid(const JavaRef& target, std::string_view method, Args args) {
  // Works on a copy, so the caller's arguments keep their own runnables. The wrapper captures the
  // work alone, not this bridge, which may be gone when it runs.
  std::vector<JavaArg> passed(args.begin(), args.end());
  for (JavaArg& arg : passed)
    if (auto* work = std::get_if<JavaRunnable>(&arg))
      arg = JavaRunnable([work = std::move(*work)] { RunAsPostedWork(work); });
  try {
    inner_.CallVoid(target, method, Args(passed));
  } catch (const JavaError& e) {
    Log(Op::Void, method, Outcome::Failed, e.what());
    throw;
  }
  Log(Op::Void, method, Outcome::Done);
}

std::optional<std::string> RecordingBridge::CallString(const JavaRef& target, std::string_view method, Args args) {
  std::optional<std::string> answer;
  try {
    answer = inner_.CallString(target, method, args);
  } catch (const JavaError& e) {
    Log(Op::String, method, Outcome::Failed, e.what());
    throw;
  }
  if (answer)
    Log(Op::String, method, Outcome::Text, *answer);
  else
    Log(Op::String, method, Outcome::Null);
  return answer;
}

bool RecordingBridge::CallBoolean(const JavaRef& target, std::string_view method, Args args) {
  bool answer = false;
  try {
    answer = inner_.CallBoolean(target, method, args);
  } catch (const JavaError& e) {
    Log(Op::Boolean, method, Outcome::Failed, e.what());
    throw;
  }
  Log(Op::Boolean, method, answer ? Outcome::True : Outcome::False);
  return answer;
}

}  // namespace velmo::platform::replay
