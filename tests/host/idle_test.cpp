// tarv-idle on a private X server and session bus: the saver comes after
// the wait of idle time, input and inhibitions keep it away, a lock request
// brings it at once.
// Qt before Xlib, whose macros (Status, Bool) clash with it.
#include "tests/host/idle_fixture.h"

#include "tests/support/case_name.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>

namespace tarv::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using IdleTest = IdleFixture<ConfiguredDisplayTest>;

TEST_F(IdleTest, TheSaverAppearsAfterTheWaitOfIdleTimeAndNotBefore) {
    constexpr auto wait = 3s;
    ASSERT_NO_FATAL_FAILURE(startIdle(3));
    touchThePointer();
    // Taken just after the input, so the measured time can fall slightly short of the server's
    // idle time; the check below allows 200 ms for that.
    const auto lastInput = Clock::now();
    // Stops half a second early, so that a saver arriving on time is not mistaken for one that
    // came too soon. The 2.5 seconds watched also account for the idle time of at least 2 asked
    // for next.
    EXPECT_TRUE(noSaverFor(wait - 500ms));
    const auto idleSeconds = client().call("GetSessionIdleTime");
    ASSERT_TRUE(idleSeconds);
    EXPECT_GE(idleSeconds->toUInt(), 2u);
    ASSERT_TRUE(waitUntil([&] { return saverShown(); }, "the saver"));
    EXPECT_GE(Clock::now() - lastInput, wait - 200ms);
    EXPECT_EQ(client().call("GetActive"), QVariant(true));
}

// The gaps of two seconds add up to eight, well past the wait of three, so the saver stays away
// just because the input restarts the count.
TEST_F(IdleTest, InputBeforeTheTimeOutPostponesIt) {
    ASSERT_NO_FATAL_FAILURE(startIdle(3));
    // Input every two seconds for eight seconds: always inside the wait.
    for (int i = 0; i < 4; ++i) {
        touchThePointer();
        ASSERT_TRUE(noSaverFor(2s)) << "after input " << i;
    }
    touchThePointer();
    ASSERT_TRUE(waitUntil([&] { return saverShown(); }, "the saver after the input stopped"));
}

// One way to end an inhibition. It gets the client that holds it and the cookie; leaving the bus
// needs no cookie.
struct Release {
    const char* name;
    std::function<void(BusClient&, unsigned cookie)> release;
};

void PrintTo(const Release& r, std::ostream* os) { *os << r.name; }

class InhibitTest : public IdleTest, public ::testing::WithParamInterface<Release> {};

TEST_P(InhibitTest, AnInhibitionHoldsTheSaverOffPastTheWaitUntilItIsReleased) {
    ASSERT_NO_FATAL_FAILURE(startIdle(2));
    // The player has a connection of its own, so that it can leave the bus without taking the
    // fixture's client with it.
    BusClient player(bus.address());
    const auto cookie = player.call("Inhibit", {QStringLiteral("player"), QStringLiteral("a film")});
    ASSERT_TRUE(cookie);
    ASSERT_NE(cookie->toUInt(), 0u);
    // Restarts the idle count at a known moment: the five seconds that follow are more than twice
    // the wait of two, and the saver would have come without the inhibition.
    touchThePointer();
    EXPECT_TRUE(noSaverFor(5s));
    GetParam().release(player, cookie->toUInt());
    ASSERT_TRUE(waitUntil([&] { return saverShown(); }, "the saver once the inhibition is released"));
}

INSTANTIATE_TEST_SUITE_P(Releases, InhibitTest,
                         ::testing::Values(Release{"UnInhibit",
                                                   [](BusClient& c, unsigned cookie) {
                                                       ASSERT_TRUE(c.call("UnInhibit", {cookie}));
                                                   }},
                                           Release{"TheClientLeavesTheBus",
                                                   [](BusClient& c, unsigned) { c.leave(); }}),
                         test::caseName);

// The wait of 600 seconds keeps the saver out of this test. Two identical requests must still get
// different cookies, or releasing one would end the other.
TEST_F(IdleTest, InhibitionsHaveTheirOwnCookiesAndAnUnknownOneIsAnError) {
    ASSERT_NO_FATAL_FAILURE(startIdle(600));
    const auto first = client().call("Inhibit", {QStringLiteral("a"), QStringLiteral("b")});
    const auto second = client().call("Inhibit", {QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->toUInt(), second->toUInt());
    // This tests whether an answer came, not its value: call gives an empty optional for an error,
    // which is what the second release expects.
    EXPECT_TRUE(client().call("UnInhibit", {first->toUInt()}));
    EXPECT_FALSE(client().call("UnInhibit", {first->toUInt()}));  // already released
}

// Both object paths must describe the interface alike. Besides the expected names, no argument may
// still carry a name containing "arg_".
TEST_F(IdleTest, TheIntrospectionNamesEveryArgumentAsTheInterfaceDoes) {
    ASSERT_NO_FATAL_FAILURE(startIdle(600));
    for (const char* path : {"/org/freedesktop/ScreenSaver", "/ScreenSaver"}) {
        const auto xml = client().introspect(path);
        ASSERT_TRUE(xml) << path;
        for (const char* named :
             {R"(<arg name="cookie" type="u" direction="out"/>)", R"(<arg name="active" type="b" direction="out"/>)",
              R"(<arg name="active" type="b" direction="in"/>)", R"(<arg name="seconds" type="u" direction="out"/>)",
              R"(<arg name="new_value" type="b"/>)"}) {
            EXPECT_TRUE(xml->contains(QLatin1String(named))) << path << ": " << named << "\n" << xml->toStdString();
        }
        EXPECT_FALSE(xml->contains(QLatin1String("arg_"))) << xml->toStdString();
    }
    // The names changed nothing of how the methods answer.
    EXPECT_EQ(client().call("SetActive", {false}), QVariant(false));
    EXPECT_EQ(client().call("GetActiveTime"), QVariant(0u));
}

// One way to ask for the saver at once. It takes an IdleTest because StartNowTest is declared
// after it; the cases cast back to reach the members made public there.
struct StartNow {
    const char* name;
    std::function<void(IdleTest&)> ask;
};

void PrintTo(const StartNow& s, std::ostream* os) { *os << s.name; }

// The cases' lambdas stand outside the class, so the protected members they call are made public
// here.
class StartNowTest : public IdleTest, public ::testing::WithParamInterface<StartNow> {
public:
    using IdleTest::client;
    using IdleTest::launchIdle;
};

// With a wait of 600 seconds and an inhibition in force, idle time cannot bring the saver, so its
// appearance comes from the request. The GetActive before it shows that no saver was there yet.
TEST_P(StartNowTest, StartsTheSaverAtOnceEvenWhileInhibited) {
    ASSERT_NO_FATAL_FAILURE(startIdle(600));
    ASSERT_TRUE(client().call("Inhibit", {QStringLiteral("player"), QStringLiteral("a film")}));
    EXPECT_EQ(client().call("GetActive"), QVariant(false));
    GetParam().ask(*this);
    ASSERT_TRUE(waitUntil([&] { return saverShown(); }, "the saver"));
    EXPECT_EQ(client().call("GetActive"), QVariant(true));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, StartNowTest,
    ::testing::Values(StartNow{"Lock",
                               [](IdleTest& t) {
                                   // The cast holds because the test passes itself, a
                                   // StartNowTest, to ask.
                                   ASSERT_TRUE(static_cast<StartNowTest&>(t).client().call("Lock"));
                               }},
                      StartNow{"SetActive",
                               [](IdleTest& t) {
                                   EXPECT_EQ(static_cast<StartNowTest&>(t).client().call("SetActive", {true}),
                                             QVariant(true));
                               }},
                      StartNow{"LockOption",
                               [](IdleTest& t) {
                                   // A second tarv-idle started with --lock passes the request on
                                   // and ends with 0, unlike a plain second one, which must exit
                                   // non-zero.
                                   auto& lock = static_cast<StartNowTest&>(t).launchIdle({"--lock"});
                                   EXPECT_EQ(lock.waitForExit(), 0) << lock.errorOutput();
                               }}),
    test::caseName);

TEST_F(IdleTest, WhileAnotherProgramServesTheNameItStartsNoSaverAndTakesTheNameWhenItLeaves) {
    // The desktop's own service, with a player's inhibition that tarv-idle
    // cannot see.
    BusClient desktop(bus.address());
    ASSERT_TRUE(desktop.takeService());
    config.writeRegistry(desktopSettings(2));
    // Launched without startIdle, whose wait ends as soon as someone owns the name; here the
    // desktop does already, so it would say nothing about tarv-idle. The log is watched instead.
    idle = &launchIdle({});
    ASSERT_TRUE(waitUntil([&] { return idle->errorOutput().find("another program serves") != std::string::npos; },
                          "tarv-idle to see the name taken"));
    touchThePointer();
    EXPECT_TRUE(noSaverFor(4s));

    desktop.leave();
    // Until tarv-idle has taken the name the call gives an error, and an empty optional does not
    // equal false, so the wait goes on.
    ASSERT_TRUE(waitUntil([&] { return client().call("GetActive") == QVariant(false); },
                          "tarv-idle to answer on the name"));
    touchThePointer();
    ASSERT_TRUE(waitUntil([&] { return saverShown(); }, "the saver at the idle time"));
    const std::string log = idle->errorOutput();
    // The first and last match are the same, so the message was written once, not at each idle
    // time. The wait above has already shown that it is there.
    EXPECT_EQ(log.find("another program serves"), log.rfind("another program serves")) << log;
}

// A cookie is good just for the client that got it. The fixture's client is refused, the saver
// stays away for twice the wait, and the player's own release then lets it come.
TEST_F(IdleTest, UnInhibitWithAnotherCallersCookieIsRefusedAndTheInhibitionHolds) {
    ASSERT_NO_FATAL_FAILURE(startIdle(2));
    BusClient player(bus.address());
    const auto cookie = player.call("Inhibit", {QStringLiteral("player"), QStringLiteral("a film")});
    ASSERT_TRUE(cookie);
    EXPECT_FALSE(client().call("UnInhibit", {cookie->toUInt()}));
    touchThePointer();
    EXPECT_TRUE(noSaverFor(4s));
    EXPECT_TRUE(player.call("UnInhibit", {cookie->toUInt()}));
    ASSERT_TRUE(waitUntil([&] { return saverShown(); }, "the saver once its holder releases it"));
}

TEST_F(IdleTest, ASaverAlreadyRunningIsReportedActiveAndWaitedFor) {
    // The saver is started first, so tarv-idle finds it there and has not launched it itself.
    ASSERT_NO_FATAL_FAILURE(startSaver({{"XDG_CONFIG_HOME", config.path().string()}}));
    ASSERT_NO_FATAL_FAILURE(startIdle(1));
    // Several waits go by: the saver stays the one that was there.
    const auto end = Clock::now() + 3s;
    while (Clock::now() < end) {
        ASSERT_EQ(client().call("GetActive"), QVariant(true));
        sleepFor(100ms);
    }
    EXPECT_EQ(x().mappedTopLevelsTitled(saverCaption).size(), 1u);
    const std::string log = idle->errorOutput();
    // Checked before the comparison of first and last match, which would also hold if the text
    // were missing altogether.
    EXPECT_NE(log.find("a saver is already running"), std::string::npos) << log;
    EXPECT_EQ(log.find("a saver is already running"), log.rfind("a saver is already running")) << log;

    // The key press ends the saver; tarv-idle must notice that although the saver is not its own
    // child.
    pressKey(dpy(), XK_space);
    EXPECT_EQ(saver().waitForExit(), 0);
    EXPECT_TRUE(waitUntil([&] { return client().call("GetActive") == QVariant(false); }, "GetActive false"));
}

TEST_F(IdleTest, AChangedWaitLeavesAnotherProgramsSwitchedOffTimerUntilItIsGivenBack) {
    ASSERT_NO_FATAL_FAILURE(startIdle(600));
    // As xdg-screensaver suspends the saver for a film on a desktop of no
    // service of its own.
    ASSERT_EQ(runClient({"xset", "s", "off"}), 0);
    config.writeRegistry(desktopSettings(2));
    touchThePointer();
    EXPECT_TRUE(noSaverFor(4s));
    EXPECT_EQ(serverTimeout(), 0);

    // Given back with a time-out of its own: the stored wait holds.
    ASSERT_EQ(runClient({"xset", "s", "5", "5"}), 0);
    ASSERT_TRUE(waitUntil([&] { return serverTimeout() == 2; }, "the stored wait on the server"));
    touchThePointer();
    ASSERT_TRUE(waitUntil([&] { return saverShown(); }, "the saver after the stored wait"));
}

TEST_F(IdleTest, AFailureOfItsOwnRequestIsReportedInOneLine) {
    // Only one client at a time may give the server's saver a window of
    // its own: tarv-idle's request for it fails.
    XSetWindowAttributes none{};
    XScreenSaverSetAttributes(dpy(), DefaultRootWindow(dpy()), 0, 0, 800, 600, 0, CopyFromParent, InputOnly,
                              CopyFromParent, 0, &none);
    // Xlib buffers requests. The sync makes sure that the server has given this client the saver's
    // attributes before tarv-idle asks for them; otherwise tarv-idle could be first.
    XSync(dpy(), False);
    ASSERT_NO_FATAL_FAILURE(startIdle(600));
    EXPECT_TRUE(waitUntil([&] { return idle->errorOutput().find("X error") != std::string::npos; }, "a report"));
    const std::string log = idle->errorOutput();
    EXPECT_NE(log.find("tarv-idle: X error BadAccess"), std::string::npos) << log;
    // The whole of standard error is this one line, and the program keeps running after it.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_TRUE(idle->running());
    XScreenSaverUnsetAttributes(dpy(), DefaultRootWindow(dpy()));
}

// Both use the same display and bus. The newcomer must give way with a message, and the first must
// be left running.
TEST_F(IdleTest, ASecondOneOnTheDisplaySaysSoAndExitsNonZero) {
    ASSERT_NO_FATAL_FAILURE(startIdle(600));
    TarvRun& second = launchIdle({});
    const auto status = second.waitForExit();
    ASSERT_TRUE(status);
    EXPECT_NE(*status, 0);
    EXPECT_NE(second.errorOutput().find("already runs"), std::string::npos) << second.errorOutput();
    EXPECT_TRUE(idle->running());
}

TEST_F(IdleTest, ASaverThatFailsIsStartedAgainAtLaterIdleTimesNeverInATightLoop) {
    // tarv-idle runs the tarv beside it: here one that fails at once.
    test::TempDir bin;
    // The copy makes the temporary folder the place where tarv-idle looks for tarv, so that it
    // finds the script below instead of the real saver.
    std::filesystem::copy_file(programBesideTarv("tarv-idle"), bin.path() / "tarv-idle");
    const auto starts = bin.path() / "starts.txt";
    // A start adds one line holding its arguments, so the number of lines is the number of starts
    // and the first line shows the option used. Status 3 is what the log must report.
    test::writeFile(bin.path() / "tarv", "#!/bin/sh\necho \"$@\" >> '" + starts.string() + "'\nexit 3\n");
    std::filesystem::permissions(bin.path() / "tarv", std::filesystem::perms::owner_all);
    config.writeRegistry(desktopSettings(1));
    // Made directly from the copy's path, because launchIdle would run the tarv-idle beside the
    // real tarv.
    TarvRun failing(
        bin.path() / "tarv-idle", displayName(), {},
        {{"XDG_CONFIG_HOME", config.path().string()}, {"DBUS_SESSION_BUS_ADDRESS", bus.address()}});
    auto startCount = [&] {
        const std::string lines = test::readFile(starts);
        return std::count(lines.begin(), lines.end(), '\n');
    };
    // Two starts show that a failure does not end the attempts; the limit of four after six more
    // seconds shows that they are spaced out.
    ASSERT_TRUE(waitUntil([&] { return startCount() >= 2; }, "a second start after the first failed"));
    sleepFor(6s);
    // A wait of one second for nine seconds: a loop would have started it
    // many times; each start waits longer after a failure.
    EXPECT_LE(startCount(), 4);
    EXPECT_EQ(test::readFile(starts).substr(0, 3), "/S\n");
    const std::string log = failing.errorOutput();
    std::size_t reports = 0;
    // The search resumes one character past the last match, so it moves forward and ends when
    // nothing more is found.
    for (auto at = log.find("ended with status 3"); at != std::string::npos;
         at = log.find("ended with status 3", at + 1)) {
        ++reports;
    }
    EXPECT_GE(reports, 2u) << log;
    // The log was read earlier and the starts are counted afresh here, so a start in between can
    // only raise the larger side. The script writes its line before it exits, so a reported
    // failure has been counted.
    EXPECT_LE(reports, static_cast<std::size_t>(startCount())) << log;
    EXPECT_TRUE(failing.running());
}

struct ServerSaverSettings {
    int timeout = 0, interval = 0, preferBlanking = 0, allowExposures = 0;
    bool operator==(const ServerSaverSettings&) const = default;
};

TEST_F(IdleTest, FollowsAChangedWaitAndSigtermPutsTheServersSettingsBack) {
    // Read before tarv-idle starts, since starting it changes the server's time-out to 600.
    ServerSaverSettings before;
    XGetScreenSaver(dpy(), &before.timeout, &before.interval, &before.preferBlanking, &before.allowExposures);
    ASSERT_NO_FATAL_FAILURE(startIdle(600));
    // Despite its name it returns the four settings together, so that the last comparison covers
    // the interval and the blanking and exposure choices as well as the time-out.
    auto timeout = [&] {
        ServerSaverSettings now;
        XGetScreenSaver(dpy(), &now.timeout, &now.interval, &now.preferBlanking, &now.allowExposures);
        return now;
    };
    EXPECT_EQ(timeout().timeout, 600);

    // The settings program rewrites the file; no restart.
    config.writeRegistry(desktopSettings(2));
    ASSERT_TRUE(waitUntil([&] { return timeout().timeout == 2; }, "the new wait"));
    touchThePointer();
    ASSERT_TRUE(waitUntil([&] { return saverShown(); }, "the saver after the new wait"));

    idle->signal(SIGTERM);
    // The settings are compared after the exit, when tarv-idle has had its chance to put them
    // back.
    EXPECT_EQ(idle->waitForExit(), 0);
    EXPECT_EQ(timeout(), before);
    EXPECT_TRUE(saverShown());  // a running saver is never ended from outside
}

}  // namespace
}  // namespace tarv::e2e
