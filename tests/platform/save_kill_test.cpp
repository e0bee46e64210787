// A game killed at random moments while it saves, again and again on the same folder: every
// time the folder loads as a save, nothing is set aside, and the last save that returned is
// kept. WS_KILL_ROUNDS sets the number of kills (scripts/soak runs many more).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "platform/objects/scene.h"
#include "save_test_support.h"

namespace ws::testing {
namespace {

class Progress : public Component, public Saveable {
 public:
  int32_t Count = 0;
  std::string_view SaveName() const override { return "Progress"; }
  void DeclareSaved(SaveSchema& s) override { s.Field("Count", Count); }
};

// A station-sized save: the progress beside 200 other records, so a write takes a while.
void ProgressStation(Engine& e, Scene&) {
  e.CreateObject("Progress")->AddComponent<Progress>();
  for (int i = 0; i < 200; ++i) e.CreateObject("Filler " + std::to_string(i))->AddComponent<Keeper>();
}

int Rounds() {
  const char* v = std::getenv("WS_KILL_ROUNDS");
  return v && std::atoi(v) > 0 ? std::atoi(v) : 25;
}

// The child: loads the folder, then saves one more step of progress after another, telling the
// parent each count whose save has returned, until it is killed.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& folder, int ackFd) {
  Log::SetEcho(false);
  auto engine = std::make_unique<Engine>();
  engine->Get<DataFolder>().Set(folder);
  engine->RegisterScene("Main 1", ProgressStation);
  engine->LoadScene("Main 1");
  Progress* p = engine->FindObjectOfType<Progress>();
  SaveStore& store = SaveStore::Of(*engine);
  while (true) {
    ++p->Count;
    if (!store.AutoSave()) _exit(3);
    if (::write(ackFd, &p->Count, sizeof p->Count) != sizeof p->Count) _exit(4);
  }
}

TEST_F(SaveTest, AGameKilledWhileItSavesAlwaysLeavesItsLastSave) {
  std::mt19937 random(2024);
  int32_t acknowledged = 0;
  for (int round = 0; round < Rounds(); ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SaveUntilKilled(dataDir.path(), fds[1]);
    }
    ::close(fds[1]);
    // Once the child has saved for the first time, the kill comes at a random moment of its saving.
    int32_t count = 0;
    ASSERT_EQ(::read(fds[0], &count, sizeof count), static_cast<ssize_t>(sizeof count));
    acknowledged = std::max(acknowledged, count);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
    while (::read(fds[0], &count, sizeof count) == sizeof count) acknowledged = std::max(acknowledged, count);
    ::close(fds[0]);

    Restart();
    engine->RegisterScene("Main 1", ProgressStation);
    ASSERT_TRUE(engine->LoadScene("Main 1"));
    Progress* progress = engine->FindObjectOfType<Progress>();
    ASSERT_NE(progress, nullptr);
    const int32_t loaded = progress->Count;
    // The save under way when the kill came may have been renamed into place already.
    EXPECT_GE(loaded, acknowledged) << "round " << round;
    EXPECT_LE(loaded, acknowledged + 1) << "round " << round;
    acknowledged = loaded;
    ASSERT_TRUE(SetAside("autosave.json").empty()) << "round " << round;
    ASSERT_FALSE(log.Contains("new game")) << "round " << round;
  }
}

}  // namespace
}  // namespace ws::testing
