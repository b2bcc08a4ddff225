/*
 * These tests check how Application opens web addresses, passes focus changes to components and
 * keeps its simple settings, and how ProcessLauncher starts programs. In the fixture a hook
 * collects the argument lists, so opening an address starts no browser. The last test stands
 * outside the fixture and starts a real program.
 */
#include "ServicesFixture.h"
#include "engine/core/ClassBinder.h"
#include "engine/services/ProcessLauncher.h"

namespace titan {
namespace {

// Keeps the pause calls in order, so a test sees repeats and wrong order as well as the last
// state.
class PauseWatcher : public Component {
    TITAN_COMPONENT(PauseWatcher, Component)
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};
TITAN_DEFINE_COMPONENT(PauseWatcher)

class ApplicationTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ProcessLauncher::SetHook([this](const std::vector<std::string>& argv) {
            // The list is stored and success is reported, so OpenURL goes on as if the program had
            // started.
            spawned.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        ProcessLauncher::SetHook({});
        Application::SetWindowSession(false);
        ServicesFixture::TearDown();
    }
    std::vector<std::vector<std::string>> spawned;
};

TEST_F(ApplicationTest, OpenUrlAcceptsOnlyWebAddressesAsOneArgument) {
    // The scheme is matched without regard to case, a host must follow it, and a space or newline
    // anywhere refuses the address.
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.com/game?id=1&x=2", true},
        {"HTTP://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-–help", false},
        {"https://", false},
        {"http:///path", false},
        {"https://a.com/ x", false},
        {"https://a.com/\n;reboot", false},
        {"", false},
    };
    Application::SetWindowSession(true);
    for (auto c : cases)
        EXPECT_EQ(Application::OpenURL(c.url), c.ok) << c.url;
    ASSERT_EQ(Application::OpenedUrls().size(), 2u);
    ASSERT_EQ(spawned.size(), 2u);
    // The "?" and "&" stay inside one argument, because no shell takes the address apart.
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", "https://example.com/game?id=1&x=2"}));
    EXPECT_TRUE(Log::Contains("refused to open \"file:///etc/passwd\""));

    Application::SetWindowSession(false);  // headless: recorded, never spawned
    EXPECT_TRUE(Application::OpenURL("https://example.com/$(reboot)"));
    EXPECT_EQ(spawned.size(), 2u);
    EXPECT_EQ(Application::OpenedUrls().back(), "https://example.com/$(reboot)");
}

TEST_F(ApplicationTest, FocusReachesComponentsAsPauseAndResumeOnce) {
    auto* w = Create("Watcher")->AddComponent<PauseWatcher>();
    Application::OnFocusChanged(false);
    Application::OnFocusChanged(false);
    Application::OnFocusChanged(true);
    // The second loss of focus is no change and is dropped, so false, false, true arrive as one
    // pause and one resume.
    EXPECT_EQ(w->calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(engine->applicationPaused());
}

TEST_F(ApplicationTest, QuitPlatformAndProductName) {
    EXPECT_EQ(Application::productName(), "Titan Streets");
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxDesktop);
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    Application::SetKeepScreenAwake(true);  // no window: only remembered
    EXPECT_TRUE(Application::keepScreenAwake());
    // Quitting only raises a flag on the engine, which is why the test can go on and read it.
    Application::Quit();
    EXPECT_TRUE(engine->quitRequested());
}

TEST(ProcessLauncherTest, SpawnsWithoutAShell) {
    // A real start of a program that exists, with shell syntax passed through as plain text.
    if (!ProcessLauncher::OnPath("true")) GTEST_SKIP();
    EXPECT_TRUE(ProcessLauncher::Spawn({"true", "$(exit 1)", "; false"}));
    // A program that cannot be found is reported by Spawn itself, not only by a later exit status.
    EXPECT_FALSE(ProcessLauncher::Spawn({"titan-no-such-program-xyz"}));
    EXPECT_FALSE(ProcessLauncher::OnPath("titan-no-such-program-xyz"));
    ProcessLauncher::ReapFinished();
}

}  // namespace
}  // namespace titan
