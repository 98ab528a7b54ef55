// The JNI backend against the real JVM and the host activity class.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/backends/jni/JavaVirtualMachine.h"
#include "platform/java/JvmFixture.h"

namespace velmo::platform {
namespace {

using testing::JvmFixture;

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// Every activity made in this process reports its attribution once; these tests look past that.
void DropAttribution(std::vector<std::string>& seen) {
  // rfind with start 0 can match only at the front, so this is a prefix test. It removes both the
  // status and the ad set message.
  std::erase_if(seen, [](const std::string& s) { return s.rfind("OnAppsFlyer", 0) == 0; });
}

TEST(JniBridge, FindsTheActivityThroughItsStaticField) {
  JvmFixture f;
  EXPECT_TRUE(f.activity);
  // A failed lookup of a class or field gives an empty reference, while constructing from an
  // unknown class throws.
  EXPECT_FALSE(f.bridge->FindClass("sdks.NoSuchActivity"));
  EXPECT_FALSE(f.bridge->GetStaticObjectField(f.bridge->FindClass("sdks.SdkActivity"), "noSuchField"));
  EXPECT_THROW(f.bridge->Construct("sdks.NoSuchActivity"), JavaError);
}

TEST(JniBridge, PostedRunnablesRunOnTheUiThreadInPostOrder) {
  JvmFixture f;
  // Discards what was recorded so far, because the count below must be exactly kPosts.
  f.TakeCalls();
  // Guards the list of thread ids, which the runnables fill on the UI thread while the test thread
  // polls its size.
  std::mutex mutex;
  std::vector<std::thread::id> threads;
  constexpr int kPosts = 30;
  for (int i = 0; i < kPosts; ++i) {
    f.bridge->CallVoid(f.activity, "runOnUiThread", {JavaRunnable([&f, &mutex, &threads, i] {
                         // The Java call comes before the push, so once the list holds 30 ids all
                         // 30 calls have been recorded too.
                         f.bridge->CallVoid(f.activity, "showInterstitial", {i});
                         std::lock_guard lock(mutex);
                         threads.push_back(std::this_thread::get_id());
                       })});
  }
  ASSERT_TRUE(f.RunFramesUntil([&] {
    std::lock_guard lock(mutex);
    return threads.size() == kPosts;
  }));
  std::vector<std::string> calls = f.TakeCalls();
  ASSERT_EQ(calls.size(), static_cast<size_t>(kPosts));
  // The prefix tells the thread the call ran on: "ui" here, "main" for calls made straight from
  // the test thread. Matching index i also proves the order.
  for (int i = 0; i < kPosts; ++i) EXPECT_EQ(calls[i], "ui showInterstitial(" + std::to_string(i) + ")");
  // No lock is needed from here on, as all the runnables have made their push.
  EXPECT_TRUE(std::all_of(threads.begin(), threads.end(), [&](auto id) { return id == threads[0]; }));
  EXPECT_NE(threads[0], std::this_thread::get_id());
}

TEST(JniBridge, ArgumentAndResultTypesPickTheJavaSignature) {
  JvmFixture f;
  enum class Result { Void, String, Boolean };
  struct Case {
    const char* method;
    std::vector<JavaArg> args;
    Result result;
    bool found;
  };
  // The lookup uses both the argument types and the kind of result asked for. crossLevel is found
  // with two ints but not with one, and getVersionInfo is found as a string call but not as a void
  // one, since a JNI signature includes the return type.
  const std::vector<Case> cases = {
      {"crossLevel", {2, 7}, Result::Void, true},
      {"LogEvent", {std::string("velmo_x"), std::string("{\"a\":\"\xE2\x82\xAC\xF0\x9F\x8E\xB2\"}")}, Result::Void, true},
      {"getVersionInfo", {}, Result::String, true},
      {"canShowBannerAd", {}, Result::Boolean, true},
      {"crossLevel", {2}, Result::Void, false},
      {"showInterstitial", {std::string("1")}, Result::Void, false},
      {"getVersionInfo", {}, Result::Void, false},
      {"canShowBannerAd", {}, Result::String, false},
      {"noSuchMethod", {}, Result::Void, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // Makes the call that fits the expected result, so one table can cover all three call methods.
    auto call = [&] {
      switch (c.result) {
        case Result::Void: f.bridge->CallVoid(f.activity, c.method, JavaBridge::Args(c.args)); break;
        case Result::String: f.bridge->CallString(f.activity, c.method, JavaBridge::Args(c.args)); break;
        case Result::Boolean: f.bridge->CallBoolean(f.activity, c.method, JavaBridge::Args(c.args)); break;
      }
    };
    if (c.found)
      EXPECT_NO_THROW(call());
    else
      EXPECT_THROW(call(), JavaError);
  }
  std::vector<std::string> calls = f.TakeCalls();
  EXPECT_TRUE(Contains(calls, "main crossLevel(2,7)"));
  // Text crosses intact both ways, characters outside the BMP included.
  EXPECT_TRUE(Contains(calls, "main LogEvent(velmo_x,{\"a\":\"\xE2\x82\xAC\xF0\x9F\x8E\xB2\"})"));
  // The byte FF can't occur in UTF-8, so the text is refused with an error instead of crossing
  // damaged. The next line shows the same for a call on an empty reference.
  EXPECT_THROW(f.bridge->CallVoid(f.activity, "LogEvent", {std::string("\xFF"), std::string()}), JavaError);
  EXPECT_THROW(f.bridge->CallVoid(JavaRef(), "showBanner"), JavaError);
}

TEST(JniBridge, AThrowingJavaMethodBecomesAJavaErrorAndLeavesNothingPending) {
  JvmFixture f;
  // File.separator is a ready-made Java String, "/" on this host, which gives the test an object
  // whose methods have known results.
  JavaRef separator = f.bridge->GetStaticObjectField(f.bridge->FindClass("java.io.File"), "separator");
  ASSERT_TRUE(separator);
  EXPECT_EQ(f.bridge->CallString(separator, "concat", {std::string("x")}), "/x");
  try {
    // The string has one character, so starting at 5 makes Java throw.
    f.bridge->CallString(separator, "substring", {5});
    FAIL() << "substring past the end did not throw";
  } catch (const JavaError& e) {
    EXPECT_NE(std::string(e.what()).find("StringIndexOutOfBoundsException"), std::string::npos) << e.what();
  }
  // JNI allows very few calls while an exception is pending, so the bridge has to clear it before
  // throwing its own error. The concat below shows that later calls still work.
  EXPECT_FALSE(jni::CurrentEnv()->ExceptionCheck());
  EXPECT_EQ(f.bridge->CallString(separator, "concat", {std::string("y")}), "/y");
}

TEST(JniBridge, HostCallbacksArriveThroughGameBridgeBetweenFrames) {
  JvmFixture f;
  auto has = [&](const std::string& m) { return Contains(f.seen, m); };
  // The activity reports the attribution by itself, half a second after it is made.
  // Status and ad set are two sends: a frame may drain the inbox between them.
  ASSERT_TRUE(f.RunFramesUntil([&] { return has("OnAppsFlyerReturnAdSet:desktop"); }));
  // The ad set was waited for, and the status must already be there, as it is sent first.
  EXPECT_TRUE(has("OnAppsFlyerReturnStatus:1"));
  // Forgets the attribution so that the video messages below can be compared as a complete list in
  // order.
  f.seen.clear();
  f.bridge->CallVoid(f.activity, "showRewardBasedVideo");
  ASSERT_TRUE(f.RunFramesUntil([&] { return has("WatchRewardVideoComplete:0"); }));
  DropAttribution(f.seen);
  EXPECT_EQ(f.seen, (std::vector<std::string>{"ShowLoadingRewardVideoWindow:0", "HideLoadingRewardVideoWindow:0",
                                              "WatchRewardVideoComplete:0"}));
}

TEST(JniBridge, AVideoClosedWhileLoadingNeverCompletes) {
  JvmFixture f;
  f.bridge->CallVoid(f.activity, "showRewardBasedVideo");
  f.bridge->CallVoid(f.activity, "hideLoadingRewardVideoWindow");
  // Closing the window sends this message, so waiting for it makes sure the close has happened
  // before the long wait starts.
  ASSERT_TRUE(f.RunFramesUntil([&] { return Contains(f.seen, "HideLoadingRewardVideoWindow:0"); }));
  // Loading and playing take 0.7 s here: wait well past that.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  // The result is ignored: frames keep running just so that a late completion message would be
  // delivered and seen.
  f.RunFramesUntil([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_FALSE(Contains(f.seen, "WatchRewardVideoComplete:0"));
}

// Messages sent straight through the native entry, as any host class could.
TEST(JniBridge, BadMessagesFromJavaAreDroppedWithALogLine) {
  JvmFixture f;
  JNIEnv* env = jni::CurrentEnv();
  // Raw JNI wants slashes in a class name, where the bridge's own FindClass is given dots.
  jclass bridgeClass = env->FindClass("sdks/GameBridge");
  jmethodID send = env->GetStaticMethodID(bridgeClass, "send", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  // NewString takes a count of UTF-16 units and does not check them, so an unpaired surrogate can
  // be built here. Both char16_t and jchar are 16 bits wide.
  auto text = [&](std::u16string s) { return env->NewString(reinterpret_cast<const jchar*>(s.data()), jsize(s.size())); };
  struct Case {
    const char* name;
    jstring object, method, arg;
    std::string delivered;  // empty when dropped
    std::string logged;
  };
  // A null argument is let through as empty text, but a null method name drops the message. The
  // surrogate pair enters as the two units D83C DFB2 and arrives as the four UTF-8 bytes F0 9F 8E
  // B2.
  const std::vector<Case> cases = {
      {"null argument reads as empty", text(u"CrossAndroidMgr"), text(u"Ping"), nullptr, "Ping:", ""},
      {"surrogate pair", text(u"CrossAndroidMgr"), text(u"Ping"), text(u"\U0001F3B2"), "Ping:\xF0\x9F\x8E\xB2", ""},
      {"unpaired surrogate", text(u"CrossAndroidMgr"), text(u"Ping"), text(u"a\xD800"), "", "unpaired surrogate"},
      {"too long", text(u"CrossAndroidMgr"), text(u"Ping"), text(std::u16string(5000, u'x')), "", "over the limit"},
      {"null method", text(u"CrossAndroidMgr"), nullptr, text(u"x"), "", "method name is null"},
      {"unknown object", text(u"Nobody"), text(u"Ping"), text(u"x"), "", "no object named \"Nobody\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.seen.clear();
    f.warnings.clear();
    env->CallStaticVoidMethod(bridgeClass, send, c.object, c.method, c.arg);
    // A bad message must not come back to the Java caller as an exception.
    ASSERT_FALSE(env->ExceptionCheck());
    f.engine.RunFrame();
    // The activity sends its attribution on its own timer, so it may land in any of these cases.
    DropAttribution(f.seen);
    if (!c.delivered.empty()) {
      EXPECT_EQ(f.seen, std::vector<std::string>{c.delivered});
      EXPECT_TRUE(f.warnings.empty());
    } else {
      EXPECT_TRUE(f.seen.empty());
      // A dropped message leaves exactly one warning, which states the reason.
      ASSERT_EQ(f.warnings.size(), 1u);
      EXPECT_NE(f.warnings[0].find(c.logged), std::string::npos) << f.warnings[0];
    }
  }
}

TEST(JniBridge, RunnablesQueuedWhenTheBridgeGoesNeverRunGameCode) {
  // Both flags live outside the block because the runnables hold references to them and the first
  // is still running when the fixture starts to go. They are atomic as the UI thread writes them
  // and the test thread reads them.
  std::atomic<bool> firstStarted = false;
  std::atomic<bool> secondRan = false;
  {
    JvmFixture f;
    f.bridge->CallVoid(f.activity, "runOnUiThread", {JavaRunnable([&] {
                         firstStarted = true;
                         // Keeps the UI thread busy for 200 ms, so the second runnable is still
                         // queued when the block ends and the bridge is destroyed.
                         std::this_thread::sleep_for(std::chrono::milliseconds(200));
                       })});
    f.bridge->CallVoid(f.activity, "runOnUiThread", {JavaRunnable([&] { secondRan = true; })});
    while (!firstStarted) std::this_thread::yield();
  }
  // Longer than the first runnable's 200 ms, which gives the UI thread time to reach the second
  // one before the flag is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(secondRan);
}

}  // namespace
}  // namespace velmo::platform
