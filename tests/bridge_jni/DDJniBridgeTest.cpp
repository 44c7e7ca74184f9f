/*
 * Runs the bridge's JNI side against a real Java VM in the test process. Calls go both ways:
 * wrappers go through DDJniBackend to a Java class that records them, and natives called through
 * Java reach delegates, notifications and stored values. The Java side's static fields decide what
 * the wrappers get back. The VM and those fields are shared by all the tests, so the fixture
 * clears them before each one and afterwards searches the VM's output for JNI warnings. Local
 * references made by the helpers are kept in a list and released before that search.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "JavaVirtualMachine.h"
#include "bridge/DDAD.h"
#include "bridge/DDApplication.h"
#include "bridge/DDBridge.h"
#include "bridge/DDFacebook.h"
#include "bridge/DDSharers.h"
#include "bridge/DDWeixin.h"
#include "bridge/jni/DDJniBackend.h"
#include "bridge/jni/DDJniEnvironment.h"
#include "bridge/jni/DDJniStrings.h"
#include "bridge/jni/DDRendererEntry.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "engine/platform/PlatformNotifications.h"
#include "tests/bridge/BridgeFixture.h"
#include "tests/bridge/RecordingDelegate.h"
#include "tests/bridge/WrapperCalls.h"

// Declared here so that a test can call the load hook directly and check the version it returns.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

using Calls = std::vector<std::string>;

// The VM running with DDJni loaded (which ran the load hook), the JNI back end in place, the
// Java side's results cleared; afterwards the VM must have printed no JNI check warning.
class DDJniBridgeTest : public BridgeFixture {
protected:
    // The first env() call starts the VM. The output is cleared after the Java side is reset, so
    // that whatever the VM printed until then is not charged to this test.
    DDJniBridgeTest() {
        env_ = JavaVirtualMachine::env();
        JavaVirtualMachine::resetJavaSide();
        JavaVirtualMachine::clearOutput();
        DDBridge::setBackend(std::make_unique<DDJniBackend>());
    }
    // Runs after TearDown, so it also sees warnings from releasing the local references. Only
    // EXPECT is possible here, because ASSERT returns from the function with a value a destructor
    // cannot have.
    ~DDJniBridgeTest() override {
        EXPECT_FALSE(env_->ExceptionCheck());
        EXPECT_EQ(JavaVirtualMachine::output().find("WARNING"), std::string::npos)
            << JavaVirtualMachine::output();
        EXPECT_EQ(JavaVirtualMachine::output().find("FATAL"), std::string::npos)
            << JavaVirtualMachine::output();
    }

    // Calls a static native of DDJni (or PubShareService) the way Java would, so the VM links
    // it by its JNI name.
    template <typename... Arguments>
    void callNative(const char* className, const char* name, const char* signature,
                    Arguments... arguments) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        jclass type = env_->FindClass(className);
        ASSERT_NE(type, nullptr) << className;
        jmethodID method = env_->GetStaticMethodID(type, name, signature);
        ASSERT_NE(method, nullptr) << name << signature;
        env_->CallStaticVoidMethod(type, method, arguments...);
        EXPECT_FALSE(env_->ExceptionCheck()) << name;
        // Cleared even after a failure, because most JNI functions must not be called while an
        // exception is pending.
        env_->ExceptionClear();
        env_->DeleteLocalRef(type);
    }
    template <typename... Arguments>
    void ddjniNative(const char* name, const char* signature, Arguments... arguments) {
        callNative(JavaVirtualMachine::kDDJni, name, signature, arguments...);
    }

    // The result belongs to the fixture and is deleted by releaseLocals or TearDown, so callers
    // must not delete it. A null result is recorded too, which keeps the number of entries per
    // call at one.
    jstring java(const char* text) {
        jstring string = DDJniStrings::toJava(env_, text);
        locals_.push_back(string);
        return string;
    }
    // Adds exactly three entries to locals_: the two strings and then the friend. The long list
    // test counts on that number.
    jobject javaFriend(bool installed, const char* uid, const char* devices) {
        jclass type = env_->FindClass("org/gravelurk/bridge/FBFriend");
        jobject pal = env_->NewObject(
            type, env_->GetMethodID(type, "<init>", "(ZLjava/lang/String;Ljava/lang/String;)V"),
            installed ? JNI_TRUE : JNI_FALSE, java(uid), java(devices));
        EXPECT_FALSE(env_->ExceptionCheck());
        env_->DeleteLocalRef(type);
        locals_.push_back(pal);
        return pal;
    }
    jobjectArray array(const char* elementClass, std::vector<jobject> elements) {
        jclass type = env_->FindClass(elementClass);
        // The elements start as null, and a null in the input simply stays null.
        jobjectArray result =
            env_->NewObjectArray(static_cast<jsize>(elements.size()), type, nullptr);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            env_->SetObjectArrayElement(result, static_cast<jsize>(i), elements[i]);
        }
        env_->DeleteLocalRef(type);
        locals_.push_back(result);
        return result;
    }
    // Deletes the count local references made last.
    void releaseLocals(std::size_t count) {
        // Also stops when the list is empty, so a count that is too large does no harm.
        for (; count > 0 && !locals_.empty(); --count) {
            env_->DeleteLocalRef(locals_.back());
            locals_.pop_back();
        }
    }
    void TearDown() override { releaseLocals(locals_.size()); }

    JNIEnv* env_ = nullptr;
    // Works as a stack: releaseLocals takes references off the end, so older ones survive while
    // newer ones are let go.
    std::vector<jobject> locals_;
    RecordingDelegate delegate_;
};

constexpr const char* kFriendsSignature = "([Ljava/lang/Object;)V";

TEST_F(DDJniBridgeTest, LoadingTheLibraryStoresTheVMAndInstallsTheJavaBackEnd) {
    EXPECT_EQ(DDJniEnvironment::javaVM(), JavaVirtualMachine::vm());
    // The environment belongs to a thread, so this holds because the test runs on the thread that
    // started the VM.
    EXPECT_EQ(DDJniEnvironment::currentEnv(), env_);
    // The shared library's hook reports JNI 1.4.
    EXPECT_EQ(JNI_OnLoad(JavaVirtualMachine::vm(), nullptr), JNI_VERSION_1_4);
    EXPECT_NE(dynamic_cast<DDJniBackend*>(&DDBridge::backend()), nullptr);
}

TEST_F(DDJniBridgeTest, EveryWrapperCallsItsJavaMethodWithItsArguments) {
    using namespace PlatformAnswers;
    // The Java side must give the same answers as the table expects; the reset in the constructor
    // left them null, false or 0.
    JavaVirtualMachine::setString("appVersion", kAppVersion);
    JavaVirtualMachine::setString("appID", kAppID);
    JavaVirtualMachine::setString("languageCode", kLanguageCode);
    JavaVirtualMachine::setString("countryCode", kCountryCode);
    JavaVirtualMachine::setString("deviceID", kDeviceID);
    JavaVirtualMachine::setString("deviceMac", kDeviceMac);
    JavaVirtualMachine::setString("deviceName", kDeviceName);
    JavaVirtualMachine::setBoolean("sessionOpen", kSessionOpen);
    JavaVirtualMachine::setBoolean("installedWX", kInstalledWX);
    JavaVirtualMachine::setBoolean("timeLineSupportedWX", kTimeLineSupportedWX);
    JavaVirtualMachine::setLong("textBounds", kTextBounds);
    for (const WrapperCall& c : everyWrapperCall(delegate_)) {
        EXPECT_EQ(c.call(), c.result) << c.javaCall;
        // takeCalls empties the record, so each round sees only its own wrapper. Comparing with a
        // list of one also fails if the wrapper made two Java calls or none.
        EXPECT_EQ(JavaVirtualMachine::takeCalls(), Calls{c.javaCall});
    }
}

TEST_F(DDJniBridgeTest, StringsCrossWholeInBothDirections) {
    // A character beyond U+FFFF, which the VM's modified UTF-8 would split.
    const std::string zombie = "Ada \xF0\x9F\xA7\x9F \xE6\x97\xA5";
    DDApplication::openURL(zombie.c_str(), false);
    // The byte FF cannot occur in UTF-8, so it should arrive in Java as U+FFFD, which is EF BF BD
    // in UTF-8.
    DDApplication::setLocalNotification("\xFF broken", 3, 1.0, 0);
    // Reads the record without JavaVirtualMachine::takeCalls, whose GetStringUTFChars would give
    // modified UTF-8: the character beyond U+FFFF would come back as six bytes instead of four.
    jclass type = env_->FindClass(JavaVirtualMachine::kDDJni);
    auto* calls = static_cast<jobjectArray>(env_->CallStaticObjectMethod(
        type, env_->GetStaticMethodID(type, "takeCalls", "()[Ljava/lang/String;")));
    ASSERT_FALSE(env_->ExceptionCheck());
    ASSERT_EQ(env_->GetArrayLength(calls), 2);
    auto* first = static_cast<jstring>(env_->GetObjectArrayElement(calls, 0));
    auto* second = static_cast<jstring>(env_->GetObjectArrayElement(calls, 1));
    EXPECT_EQ(DDJniStrings::fromJava(env_, first), "openURL(\"" + zombie + "\")");
    EXPECT_EQ(DDJniStrings::fromJava(env_, second),
              "setLocalNotification(3,\"\",\"\xEF\xBF\xBD broken\",1)");
    // These references were not made by the helpers, so locals_ does not hold them and they are
    // deleted here.
    for (jobject local : {jobject(first), jobject(second), jobject(calls), jobject(type)}) {
        env_->DeleteLocalRef(local);
    }

    // Java to native: a surrogate pair becomes one character; a lone surrogate U+FFFD.
    const jchar units[] = {'A', 0xD83E, 0xDDDF, 0xDC00};
    jstring java = env_->NewString(units, 4);
    // D83E and DDDF combine to 0x10000 + (0x3E << 10) + 0x1DF = 0x1F9DF. DC00 has no high half
    // before it and is replaced.
    EXPECT_EQ(DDJniStrings::fromJava(env_, java), "A\xF0\x9F\xA7\x9F\xEF\xBF\xBD");
    env_->DeleteLocalRef(java);
    EXPECT_EQ(DDJniStrings::fromJava(env_, nullptr), "");
}

TEST_F(DDJniBridgeTest, NullStringResultsAreEmpty) {
    // The fixture's reset left both fields null in Java. The record shows that the calls were
    // still made, so the empty texts come from null results and not from calls left out.
    EXPECT_EQ(DDApplication::getDeviceID(), "");
    EXPECT_EQ(DDApplication::getAppVersion(), "");
    EXPECT_EQ(JavaVirtualMachine::takeCalls(), (Calls{"getDeviceID()", "getAppVersion()"}));
}

TEST_F(DDJniBridgeTest, FacebookNativesReachTheDelegateWithNullsAsEmptyTexts) {
    // Registers the delegate. The Java side has no login answer set, so the first recorded answer
    // comes from the native call below.
    DDFacebook::login(&delegate_);
    const char* login =
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
        "Ljava/lang/String;Ljava/lang/String;D)V";
    ddjniNative("nativeFbLoginDidFinish", login, java("1001"), nullptr, java("https://p/1"),
                nullptr, java("token"), 1400000000.5);
    ddjniNative("nativeFbLoginDidFailed", "(Ljava/lang/String;)V", nullptr);
    ddjniNative("nativeFbGetFriendsDidFailed", "(Ljava/lang/String;)V", java("offline"));
    ddjniNative("nativeFbSendRequstDidFinish", "(Ljava/lang/String;)V", java("[1002]"));
    ddjniNative("nativeFbSendRequstDidFailed", "(Ljava/lang/String;)V", nullptr);
    for (const char* name : {"nativeFbSharePictureDidFinish", "nativeFbSharePictureDidFailed",
                             "nativeFbShareAppLinkDidFinish", "nativeFbShareAppLinkDidFailed"}) {
        ddjniNative(name, "()V");
    }
    EXPECT_EQ(delegate_.answers, (Calls{"fbLoginDidFinish(1001,,https://p/1,,token)",
                                        "fbLoginDidFailed()", "fbGetFriendsDidFailed(offline)",
                                        "fbSendRequstDidFinish([1002])", "fbSendRequstDidFailed()",
                                        "fbSharePictureDidFinish()", "fbSharePictureDidFailed()",
                                        "fbShareAppLinkDidFinish()", "fbShareAppLinkDidFailed()"}));
    // The recorded login text leaves out the expiration, so it is checked on its own. The half
    // survives exactly in a double, which makes the plain comparison reliable.
    EXPECT_EQ(delegate_.expiration, 1400000000.5);

    // With nobody registered the answers are dropped.
    DDFacebook::delegateFacebook = nullptr;
    ddjniNative("nativeFbLoginDidFailed", "(Ljava/lang/String;)V", java("late"));
    // Still the nine answers from above, so the late one was neither delivered nor kept.
    EXPECT_EQ(delegate_.answers.size(), 9u);
}

TEST_F(DDJniBridgeTest, LoginAndFriendsMakeTheRoundTripThroughJava) {
    // With an answer stored, loginFB calls back during the wrapper call itself, so the delegate
    // has been told by the time login returns.
    JavaVirtualMachine::setObject(
        "loginAnswer", "[Ljava/lang/String;",
        array("java/lang/String",
              {java("1001"), java("Ada"), java("https://p/1001"), nullptr, java("tok")}));
    JavaVirtualMachine::setObject("friends", "[Ljava/lang/Object;",
                                  array("java/lang/Object", {javaFriend(true, "1002", "android"),
                                                             javaFriend(false, "1003", nullptr)}));
    DDFacebook::login(&delegate_);
    DDFacebook::getFriends(&delegate_);
    EXPECT_EQ(delegate_.answers, (Calls{"fbLoginDidFinish(1001,Ada,https://p/1001,,tok)",
                                        "fbGetFriendsDidFinish(2)"}));
    // The third value is the installed flag given to javaFriend. The null devices text of the
    // second friend becomes an empty one.
    EXPECT_EQ(delegate_.friends, (std::vector<DDFBFriend>{{false, false, true, "1002", "android"},
                                                          {false, false, false, "1003", ""}}));
    EXPECT_EQ(JavaVirtualMachine::takeCalls(), (Calls{"loginFB()", "getFriendsFB()"}));
}

TEST_F(DDJniBridgeTest, FriendsArraysOfEveryShapeGiveAListOrAFailure) {
    // Registers the delegate. No friends are set in Java, so no answer comes from this call, and
    // the two expected ones belong to the natives below: an empty array and a null array both give
    // an empty list.
    DDFacebook::getFriends(&delegate_);
    ddjniNative("nativeFbGetFriendsDidFinish", kFriendsSignature, array("java/lang/Object", {}));
    ddjniNative("nativeFbGetFriendsDidFinish", kFriendsSignature, nullptr);
    EXPECT_EQ(delegate_.answers, (Calls{"fbGetFriendsDidFinish(0)", "fbGetFriendsDidFinish(0)"}));

    // Null elements and elements of another class are left out.
    delegate_.answers.clear();
    // Starts with a readable friend, which matters: the null in second place is only skipped,
    // while the last case shows a null in first place failing the whole list.
    ddjniNative("nativeFbGetFriendsDidFinish", kFriendsSignature,
                array("java/lang/Object", {javaFriend(true, "7", "ios"), nullptr, java("stray"),
                                           javaFriend(false, "8", "web")}));
    EXPECT_EQ(delegate_.friends, (std::vector<DDFBFriend>{{false, false, true, "7", "ios"},
                                                          {false, false, false, "8", "web"}}));

    // Elements without the friend's fields, or a null first one, cannot be read at all.
    delegate_.answers.clear();
    ddjniNative("nativeFbGetFriendsDidFinish", kFriendsSignature,
                array("java/lang/Object", {java("1002")}));
    ddjniNative("nativeFbGetFriendsDidFinish", kFriendsSignature,
                array("java/lang/Object", {nullptr, javaFriend(true, "7", "ios")}));
    EXPECT_EQ(delegate_.answers, (Calls{"fbGetFriendsDidFailed(the friends list cannot be read)",
                                        "fbGetFriendsDidFailed(the friends list cannot be read)"}));
}

TEST_F(DDJniBridgeTest, ALongFriendsListLeavesNoLocalReferencesBehind) {
    DDFacebook::getFriends(&delegate_);
    // Made before the loop, so it lies below each round's references in locals_ and stays alive
    // until TearDown.
    jobjectArray many = array("java/lang/Object", std::vector<jobject>(200, nullptr));
    for (jsize i = 0; i < 200; ++i) {
        // Made one at a time and let go, so the test itself stays within the checked capacity.
        jobject pal = javaFriend(i % 2 == 0, std::to_string(5000 + i).c_str(), "android");
        env_->SetObjectArrayElement(many, i, pal);
        // Three is what javaFriend adds per call: two strings and the friend. The array keeps the
        // friend alive after its local reference is gone.
        releaseLocals(3);
    }
    // The static field now holds the array, so Java can hand it to the native when getFriendsFB is
    // called.
    JavaVirtualMachine::setObject("friends", "[Ljava/lang/Object;", many);
    // getFriendsFB answers inside Java, so the native runs in a native frame the VM checks.
    DDFacebook::getFriends(&delegate_);
    ASSERT_EQ(delegate_.friends.size(), 200u);
    // The last friend was made from 5000 + 199, so the list is complete and in order to its end.
    // Leaked references would show up as a warning in the destructor's check.
    EXPECT_EQ(delegate_.friends[199].uid, "5199");
}

TEST_F(DDJniBridgeTest, WrappersCalledInsideANativeMethodLeaveNoLocalReferencesBehind) {
    JavaVirtualMachine::setString("deviceName", "Pixel");
    // References made inside a native method are freed only when it returns, so a leak in any
    // wrapper adds up over the rounds instead of disappearing after each call.
    JavaVirtualMachine::runInsideNativeMethod([&](JNIEnv*) {
        // Far more than a native frame's 16 (and the check's 32) local references if any leaked.
        for (int round = 0; round < 40; ++round) {
            DDApplication::getDeviceName();
            DDApplication::openURL("https://x.test/", false);
            DDFacebook::sendRequest("a", "b", "c", "d", "e", &delegate_);
            DDWeixin::shareAppLink(&delegate_, "t", "d", "u", kDDWXSceneTimeline, "i");
            DDApplication::setLocalNotification("t", 1, 5.0, 0);
            DDWeixin::isInstalled();
        }
    });
    // Six wrappers in each of 40 rounds make 240 calls, which proves that none was skipped.
    EXPECT_EQ(JavaVirtualMachine::takeCalls().size(), 240u);
    // The checked JNI mode names local refs in its warning when a frame holds more than its
    // capacity.
    EXPECT_EQ(JavaVirtualMachine::output().find("local refs"), std::string::npos)
        << JavaVirtualMachine::output();
}

TEST_F(DDJniBridgeTest, RemoteNotificationsTokensAndRequestDataArriveAsTheyShould) {
    std::vector<std::string> posted;
    auto& center = engine::NotificationCenter::getInstance();
    // Each notification becomes "content|entry count|key", so an absent key can be told apart by
    // the count.
    center.addObserver(this, DDApplication::kNotification, [&](engine::Ref* object) {
        auto* info = dynamic_cast<engine::Dictionary*>(object);
        ASSERT_NE(info, nullptr);
        posted.push_back(info->stringForKey(DDApplication::kNotificationContent) + "|" +
                         std::to_string(info->count()) + "|" +
                         info->stringForKey(DDApplication::kNotificationKey));
    });
    center.addObserver(this, DDFacebook::kRequestNotification,
                       [&](engine::Ref*) { posted.push_back("request"); });
    const char* remote = "(Ljava/lang/String;Ljava/lang/String;)V";
    // A null text posts nothing, even with a key. A null key is left out of the dictionary, giving
    // "Bo sent a life|1|" with one entry, while text and key together give two.
    ddjniNative("nativeDidReceiveRemoteNotification", remote, nullptr, java("k"));
    ddjniNative("nativeDidReceiveRemoteNotification", remote, java("Bo sent a life"), nullptr);
    ddjniNative("nativeDidReceiveRemoteNotification", remote, java("ask"), java("k2"));
    // Null request data posts nothing, so only the second call adds "request".
    ddjniNative("nativeDidReceiveFacebookRequestData", "(Ljava/lang/String;)V", nullptr);
    ddjniNative("nativeDidReceiveFacebookRequestData", "(Ljava/lang/String;)V", java("r=1"));
    EXPECT_EQ(posted, (Calls{"Bo sent a life|1|", "ask|2|k2", "request"}));

    std::vector<std::string> tokens;
    DDApplication::setPushTokenReceiver([&](const std::string& token) { tokens.push_back(token); });
    const char* token = "(Ljava/lang/String;)V";
    // A null token does not reach the receiver, so "apa91b" is the only one recorded.
    ddjniNative("nativeDidRegisterForRemoteNotificationsWithDeviceToken", token, nullptr);
    ddjniNative("nativeDidRegisterForRemoteNotificationsWithDeviceToken", token, java("apa91b"));
    EXPECT_EQ(tokens, Calls{"apa91b"});
    // The receiver refers to the local tokens vector, so it is taken away before that vector is
    // gone.
    DDApplication::setPushTokenReceiver(nullptr);
}

TEST_F(DDJniBridgeTest, WeChatAnswersCountOnlyForAShareRequest) {
    const char* answer = "(ILjava/lang/String;)V";
    // Set directly, without a share call, so the first answer is dropped for want of a request and
    // not for want of a delegate.
    DDWeixin::delegate = &delegate_;
    ddjniNative("nativeWeixinShareAppLinkDidFinished", answer, jint{0}, java("none pending"));
    // With no answer code set, Java does not reply by itself, and the -2 sent below is the only
    // reply to the share request.
    JavaVirtualMachine::setObject("shareAnswerCode", "Ljava/lang/Integer;", nullptr);
    DDWeixin::shareAppLink(&delegate_, "t", "d", "u", kDDWXSceneTimeline);
    ddjniNative("nativeWeixinShareAppLinkDidFinished", answer, jint{-2}, nullptr);
    // Any answer is now for another kind of request, so the last one is dropped although the
    // delegate is still set.
    DDWeixin::reqType = 2;
    ddjniNative("nativeWeixinShareAppLinkDidFinished", answer, jint{0}, java("other kind"));
    EXPECT_EQ(delegate_.answers, Calls{"shareAppLinkDidFinished(-2,)"});
}

TEST_F(DDJniBridgeTest, TheOfferWallCreditsCoinsThroughPubShareService) {
    int told = 0;
    engine::NotificationCenter::getInstance().addObserver(this, DDAD::kNotification,
                                                          [&](engine::Ref*) { ++told; });
    const char* service = "org/gravelurk/bridge/PubShareService";
    callNative(service, "changeTotalMoney", "(I)V", jint{120});
    // Takes away more than the call before added; a total below zero is stored as it is and not
    // raised to 0.
    callNative(service, "changeTotalMoney", "(I)V", jint{-700});
    callNative(service, "pictureDidSave", "()V");
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(DDAD::kCoinsKey), -80);
    // One notification for each change of the total. The saved picture does not post this one.
    EXPECT_EQ(told, 2);
}

TEST_F(DDJniBridgeTest, AMissingClassOrMethodGivesTheNeutralResultAndNoPendingException) {
    engine::LogCapture log;
    // The first class does not exist. The second does, but it has no getAppVersion and its
    // isInstalledWX throws, so the loop covers all three ways a call can fail.
    for (const char* classPath :
         {"org/gravelurk/bridge/Absent", "org/gravelurk/bridge/DDJniPartial"}) {
        // Replaces the back end the fixture installed; the constructor puts the usual one back for
        // the next test.
        DDBridge::setBackend(std::make_unique<DDJniBackend>(classPath));
        EXPECT_EQ(DDApplication::getAppVersion(), "") << classPath;
        EXPECT_EQ(DDApplication::getDeviceID(), "") << classPath;
        EXPECT_FALSE(DDWeixin::isInstalled()) << classPath;
        EXPECT_FALSE(DDFacebook::isSessionOpen()) << classPath;
        EXPECT_EQ(DDApplication::boundsOfTexts("t", "f", 1.0f, 2, 3), 0) << classPath;
        DDApplication::openURL("https://x.test/", false);
        DDFacebook::login(&delegate_);
        // A pending exception would upset the next JNI call made on this thread, so the back end
        // must clear what a failed lookup or call leaves behind.
        EXPECT_FALSE(env_->ExceptionCheck()) << classPath;
    }
    EXPECT_TRUE(log.contains("Java class org/gravelurk/bridge/Absent not found")) << log.text();
    EXPECT_TRUE(
        log.contains("org/gravelurk/bridge/DDJniPartial.getAppVersion "
                     "()Ljava/lang/String; not found"))
        << log.text();
    EXPECT_TRUE(log.contains("org/gravelurk/bridge/DDJniPartial.isInstalledWX threw"))
        << log.text();
    // The record belongs to DDJni, so it stays empty as long as no call falls back to the usual
    // class.
    EXPECT_TRUE(JavaVirtualMachine::takeCalls().empty());
    EXPECT_TRUE(delegate_.answers.empty());
}

TEST_F(DDJniBridgeTest, AJavaMethodThatThrowsGivesTheNeutralResult) {
    // A real name is set, so the empty result can come only from the exception. The flag below is
    // true for the same reason.
    JavaVirtualMachine::setString("deviceName", "Pixel");
    JavaVirtualMachine::setString("throwingMethod", "getDeviceName");
    EXPECT_EQ(DDApplication::getDeviceName(), "");
    JavaVirtualMachine::setString("throwingMethod", "isInstalledWX");
    JavaVirtualMachine::setBoolean("installedWX", true);
    EXPECT_FALSE(DDWeixin::isInstalled());
    EXPECT_FALSE(env_->ExceptionCheck());
    // The VM carries on: the next call answers.
    JavaVirtualMachine::setString("throwingMethod", nullptr);
    EXPECT_EQ(DDApplication::getDeviceName(), "Pixel");
}

TEST_F(DDJniBridgeTest, AThreadWithoutAJavaEnvironmentMakesNoCall) {
    JavaVirtualMachine::setString("deviceID", "a1b2");
    // Both variables start with values that differ from the neutral results, so the checks prove
    // that the wrappers returned on the other thread and wrote to them.
    std::string id = "unset";
    bool installed = true;
    std::thread other([&] {
        id = DDApplication::getDeviceID();
        installed = DDWeixin::isInstalled();
        DDApplication::openURL("https://x.test/", false);
    });
    // The results may be read only after the join, which also orders the thread's writes before
    // the checks.
    other.join();
    EXPECT_EQ(id, "");
    EXPECT_FALSE(installed);
    EXPECT_TRUE(JavaVirtualMachine::takeCalls().empty());
}

TEST_F(DDJniBridgeTest, TheRendererLaunchesOnceAndRestoresDrawingOnEveryLaterSurface) {
    std::vector<std::string> host;
    int cameBack = 0;
    engine::NotificationCenter::getInstance().addObserver(this, engine::kEventComeToForeground,
                                                          [&](engine::Ref*) { ++cameBack; });
    // Goes through the Java renderer class, so the VM links the native by its name as it does for
    // a real surface.
    auto surface = [&](jint width, jint height) {
        callNative("org/gravelurk/bridge/GravelurkRenderer", "onSurfaceCreated", "(II)V", width,
                   height);
    };
    engine::LogCapture log;
    // Without a host the surface is only logged and does not count as the launch, so the first
    // surface after setHost still launches.
    surface(1280, 720);
    EXPECT_FALSE(DDRendererEntry::hasLaunched());
    EXPECT_TRUE(log.contains("before the program set up its host")) << log.text();

    DDRendererEntry::setHost({[&](int width, int height) {
                                  // Each entry notes how many times the foreground notification
                                  // had come by then, which shows the order of the steps.
                                  host.push_back("launch " + std::to_string(width) + "x" +
                                                 std::to_string(height));
                              },
                              [&] { host.push_back("restore " + std::to_string(cameBack)); },
                              [&] { host.push_back("reset " + std::to_string(cameBack)); }});
    surface(1280, 720);
    surface(1280, 720);
    // A changed size does not launch again; it takes the same restore path as an equal size.
    surface(720, 1280);
    // The objects rebuild between the restore and the reset, which sees the notification posted.
    EXPECT_EQ(host, (Calls{"launch 1280x720", "restore 0", "reset 1", "restore 1", "reset 2"}));
    EXPECT_EQ(cameBack, 2);
    // The host's functions refer to the local variables of this test, so they are removed before
    // it ends.
    DDRendererEntry::setHost({});
}

}  // namespace
