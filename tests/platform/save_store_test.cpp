// The auto-save: what is written, how records are read back, and when.
#include "platform/objects/scene.h"
#include "save_test_support.h"

namespace ws::testing {
namespace {

using nlohmann::json;

// Checks a save by writing it from a live scene, replacing the whole engine and building the scene
// again over the same data folder, so a value the builder does not set must have come from the
// file. Other tests parse that file as JSON or write one by hand: records are keyed by object
// path, then by save name, and hold name, type and value triples, while shown states have a map of
// their own. Restored fields are in place when the load returns, and Start runs on a later frame.
// Component pointers die with the engine, so they are looked up again after a restart.
TEST_F(SaveTest, EveryFieldTypeSurvivesARestartAndIsBackBeforeStart) {
  LoadStation();
  auto* k = Get<Keeper>("Main 1/Manager");
  k->TrainLevel = 3;
  k->TutDone = true;
  // -2.25 has an exact binary form, so the plain equality after the reload is fair even though the
  // value has been through text.
  k->Speed = -2.25f;
  k->Label = "caffè";
  // The trailing empty string checks that an empty element is kept, so three strings come back and
  // not two.
  k->SceneNames = {"PizzaA", "PizzaB", ""};
  k->SetMaxTickets(25);
  // The last part goes below the second, so a format that kept whole seconds only would fail the
  // comparison after the restart.
  k->SetNextEnergy(DateTime::FromParts(2026, 3, 1, 10, 30, 0, 123456));
  k->lastPauseTime = DateTime::FromParts(2025, 12, 31, 23, 59, 59);
  k->Anchor = {0.25f, 1};
  k->Scale = {2, 3, 4};
  k->Rotation = Quaternion::EulerZ(30);
  k->Parent = Object("Main 1/Shops/Ice");
  ASSERT_TRUE(SaveStore::RequestAutoSave());

  Restart();
  LoadStation();
  // The old pointer belonged to the engine that Restart destroyed.
  k = Get<Keeper>("Main 1/Manager");
  EXPECT_EQ(k->levelInAwake, 0);  // Awake sees the scene's value; the save comes after it
  EXPECT_EQ(k->TrainLevel, 3);
  // The first frame runs Start, which copies the level it sees, so this separates a restore before
  // Start from one that comes too late.
  StepFrames(1);
  EXPECT_EQ(k->levelInStart, 3);
  EXPECT_TRUE(k->TutDone);
  EXPECT_EQ(k->Speed, -2.25f);
  EXPECT_EQ(k->Label, "caffè");
  EXPECT_EQ(k->SceneNames, (std::vector<std::string>{"PizzaA", "PizzaB", ""}));
  EXPECT_EQ(k->maxTickets(), 25);
  EXPECT_EQ(k->nextEnergy(), DateTime::FromParts(2026, 3, 1, 10, 30, 0, 123456));
  EXPECT_EQ(k->lastPauseTime, DateTime::FromParts(2025, 12, 31, 23, 59, 59));
  EXPECT_EQ(k->Anchor, Vector2(0.25f, 1));
  EXPECT_EQ(k->Scale, Vector3(2, 3, 4));
  EXPECT_EQ(k->Rotation, Quaternion::EulerZ(30));
  // This is the new engine's Ice object, not the one assigned before the restart, so the reference
  // has to be found again through its path.
  EXPECT_EQ(k->Parent.get(), Object("Main 1/Shops/Ice"));
}

TEST_F(SaveTest, PropertiesAreWrittenInDeclarationOrderUnderTheObjectsPath) {
  LoadStation();
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  json doc = json::parse(ReadFile(savePath()));
  std::vector<std::string> names;
  // An entry is an array of name, type and value, so index 0 is the name.
  for (auto& p : doc["records"]["Main 1/Manager"]["Keeper"]) names.push_back(p[0]);
  // The names are those passed to Field, which need not match the C++ members: Anchor is written
  // as "anchorMin". Reordering the Field calls in Keeper breaks this list.
  EXPECT_EQ(names, (std::vector<std::string>{"MaxTickets", "TrainLevel", "TutDone", "Speed", "Label", "SceneNames",
                                             "nextEnergyTime", "lastPauseTime", "anchorMin", "localScale",
                                             "localRotation", "parent"}));
  // 20 is Keeper's initial value, so an untouched field is written too, not just a changed one.
  EXPECT_EQ(doc["records"]["Main 1/Manager"]["Keeper"][0], json::array({"MaxTickets", "int32", 20}));
  EXPECT_TRUE(doc["records"].contains("Main 1/Shops/Pizza"));
  EXPECT_TRUE(doc["records"].contains("Main 1/Shops/Ice"));
  // The bench is hidden when the save is made, and its state goes under "shown", apart from its
  // Shop record.
  EXPECT_EQ(doc["shown"]["Main 1/Shops/Bench"], false);
}

// Records as another version of the game, or a hand edit, may have left them.
struct RecordCase {
  const char* what;
  const char* props;  // the Keeper record's properties
  // The three expected values follow the load. A property that is skipped must leave what Keeper
  // starts with: 0, 20 and 1.5.
  int32_t trainLevel;
  int32_t maxTickets;
  float speed;
  friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.what; }
};

class ForeignRecordTest : public SaveTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ForeignRecordTest, KnownNamesAreReadTheRestIsSkipped) {
  const RecordCase& c = GetParam();
  // The file is written before the scene loads so the restore finds it. The three closing braces
  // end the object's map, the records and the document, so props must be one complete JSON value.
  WriteFile(savePath(), std::string(R"({"format":"whistlestop-autosave","version":1,"records":{"Main 1/Manager":{"Keeper":)") +
                            c.props + "}}}");
  LoadStation();
  auto* k = Get<Keeper>("Main 1/Manager");
  EXPECT_EQ(k->TrainLevel, c.trainLevel);
  EXPECT_EQ(k->maxTickets(), c.maxTickets);
  EXPECT_EQ(k->Speed, c.speed);
  // The document itself parses in every case, so an odd entry costs only itself and the file is
  // not reported as damaged.
  EXPECT_FALSE(log.Contains("damaged"));
}

// The range case would show a silent narrowing: 4294967297 is 2^32 + 1 and would wrap to 1, and
// -2147483649 would wrap to 2147483647. Types must match exactly, so an int32 of 2 is not widened
// into the float Speed. The lowest limit is spelled -2147483647 - 1 because 2147483648 does not
// fit an int before the minus is applied.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignRecordTest,
    ::testing::Values(
        RecordCase{"unknown name before a known one", R"([["Extra","int32",9],["Gone","float",1.5],["TrainLevel","int32",3]])", 3, 20, 1.5f},
        RecordCase{"missing names keep their values", R"([["TrainLevel","int32",4]])", 4, 20, 1.5f},
        RecordCase{"wrong type is skipped", R"([["TrainLevel","string","7"],["MaxTickets","float",5],["Speed","int32",2]])", 0, 20, 1.5f},
        RecordCase{"value unlike its type is skipped", R"([["TrainLevel","int32",2.5],["MaxTickets","int32","x"],["Speed","float",true]])", 0, 20, 1.5f},
        RecordCase{"beyond 32 bits is skipped", R"([["TrainLevel","int32",4294967297],["MaxTickets","int32",-2147483649],["Speed","float",1e300]])", 0, 20, 1.5f},
        RecordCase{"32-bit limits are kept", R"([["TrainLevel","int32",2147483647],["MaxTickets","int32",-2147483648]])", 2147483647, -2147483647 - 1, 1.5f},
        RecordCase{"malformed entries are skipped", R"([5,"x",["TrainLevel"],["TrainLevel","int32",6,7],{"a":1},["Speed","float",0.5]])", 0, 20, 0.5f},
        RecordCase{"a record that is not a list", R"({"TrainLevel":3})", 0, 20, 1.5f},
        RecordCase{"the last of a repeated name wins", R"([["TrainLevel","int32",1],["TrainLevel","int32",2]])", 2, 20, 1.5f}),
    [](const auto& tc) {
      // GoogleTest allows only letters, digits and underscores in these names, and they must
      // differ: "32-bit limits are kept" becomes "32_bit_limits_are_kept".
      std::string n = tc.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(SaveTest, ShownStateIsRestoredAfterTheFieldsAndShopsStayApart) {
  LoadStation();
  Get<Shop>("Main 1/Shops/Pizza")->ShopLevel = 4;
  Get<Shop>("Main 1/Shops/Ice")->ShopLevel = 2;
  GameObject* bench = Object("Main 1/Shops/Bench");
  bench->SetActive(true);  // bought
  bench->GetComponent<Shop>()->ShopLevel = 7;
  ASSERT_TRUE(SaveStore::RequestAutoSave());

  Restart();
  LoadStation();
  EXPECT_EQ(Get<Shop>("Main 1/Shops/Pizza")->ShopLevel, 4);
  EXPECT_EQ(Get<Shop>("Main 1/Shops/Ice")->ShopLevel, 2);
  // Get passes over inactive objects by default, so a result here proves the bench is shown, and
  // the next line may use it.
  ASSERT_NE(Get<Shop>("Main 1/Shops/Bench"), nullptr);  // shown again, before any Start
  EXPECT_EQ(Get<Shop>("Main 1/Shops/Bench")->ShopLevel, 7);

  // The builder hides the bench as well, so this round shows only that the earlier shown state was
  // replaced in the save and does not come back.
  Object("Main 1/Shops/Bench")->SetActive(false);
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  Restart();
  LoadStation();
  EXPECT_FALSE(Object("Main 1/Shops/Bench")->activeSelf());

  // One the scene builds shown is hidden again by its save.
  auto withStall = [](Engine& e, Scene& s) {
    Station(e, s);
    e.CreateObject("Stall")->AddComponent<SaveActiveState>();
  };
  Restart();
  LoadScene("Main 1", withStall);
  // The existing save says nothing about the stall, so it stays as the builder made it.
  ASSERT_TRUE(Object("Main 1/Stall")->activeSelf());
  Object("Main 1/Stall")->SetActive(false);
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  Restart();
  LoadScene("Main 1", withStall);
  EXPECT_FALSE(Object("Main 1/Stall")->activeSelf());
  EXPECT_FALSE(Object("Main 1/Shops/Bench")->activeSelf());
}

TEST_F(SaveTest, TwoComponentsOfOneKindOnAnObjectKeepTheirOwnRecords) {
  auto build = [](Engine& e, Scene&) {
    GameObject* g = e.CreateObject("Both");
    g->AddComponent<Shop>();
    g->AddComponent<Shop>();
  };
  LoadScene("Main 1", build);
  std::vector<Shop*> shops;
  Object("Main 1/Both")->GetComponents(shops);
  shops[0]->ShopLevel = 5;
  shops[1]->ShopLevel = 9;
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  Restart();
  LoadScene("Main 1", build);
  shops.clear();
  Object("Main 1/Both")->GetComponents(shops);
  // Both components have the save name "Shop" and the same path, so only their order on the object
  // tells the records apart. The builder must add them in the same order each time.
  EXPECT_EQ(shops[0]->ShopLevel, 5);
  EXPECT_EQ(shops[1]->ShopLevel, 9);
}

// A minigame loaded on top must not read the save back into the station, whose coins and
// levels have moved on since the last save.
TEST_F(SaveTest, AnAdditiveLoadRestoresOnlyTheNewSceneAndKeptAliveObjectsOnce) {
  engine->RegisterScene("Minigame", [](Engine& e, Scene&) { e.CreateObject("Board")->AddComponent<Shop>(); });
  LoadScene("Main 1", [](Engine& e, Scene&) {
    GameObject* m = e.CreateObject("Manager");
    m->AddComponent<Keeper>();
    // Keeping the object alive changes its path from "Main 1/Manager" to
    // "DontDestroyOnLoad/Manager", and its record is filed under the new one. Station then adds a
    // second manager, which takes the old path.
    e.DontDestroyOnLoad(m);
    Station(e, *e.GetActiveScene());
  });
  ASSERT_NE(Get<Keeper>("DontDestroyOnLoad/Manager"), nullptr);
  Get<Keeper>("DontDestroyOnLoad/Manager")->TrainLevel = 2;
  Get<Shop>("Main 1/Shops/Pizza")->ShopLevel = 3;
  ASSERT_TRUE(SaveStore::RequestAutoSave());

  // The file still holds 2 and 3. If the additive load restored everything again, the 4 and 5 set
  // here would fall back to those.
  Get<Keeper>("DontDestroyOnLoad/Manager")->TrainLevel = 4;  // not saved yet
  Get<Shop>("Main 1/Shops/Pizza")->ShopLevel = 5;
  engine->LoadScene("Minigame", LoadSceneMode::Additive);
  EXPECT_EQ(Get<Keeper>("DontDestroyOnLoad/Manager")->TrainLevel, 4);
  EXPECT_EQ(Get<Shop>("Main 1/Shops/Pizza")->ShopLevel, 5);

  Restart();
  LoadScene("Main 1", [](Engine& e, Scene&) {
    GameObject* m = e.CreateObject("Manager");
    m->AddComponent<Keeper>();
    e.DontDestroyOnLoad(m);
  });
  // After a real restart the kept-alive manager does get its record, under the path it has once it
  // was moved.
  EXPECT_EQ(Get<Keeper>("DontDestroyOnLoad/Manager")->TrainLevel, 2);
}

TEST_F(SaveTest, RecordsOfScenesNotLoadedAreKept) {
  engine->RegisterScene("Minigame", [](Engine& e, Scene&) { e.CreateObject("Board")->AddComponent<Shop>(); });
  LoadStation();
  engine->LoadScene("Minigame", LoadSceneMode::Additive);
  Get<Shop>("Minigame/Board")->ShopLevel = 6;
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  engine->UnloadSceneAsync("Minigame");
  StepFrames(1);
  ASSERT_EQ(Get<Shop>("Minigame/Board"), nullptr);
  // The board is gone by now, so its record has to be carried over from the previous save and not
  // dropped for lack of an object.
  ASSERT_TRUE(SaveStore::RequestAutoSave());  // the station alone

  engine->LoadScene("Minigame", LoadSceneMode::Additive);
  // The builder alone would give 1. The engine was not restarted, so the same store hands the
  // record back.
  EXPECT_EQ(Get<Shop>("Minigame/Board")->ShopLevel, 6);
}

TEST_F(SaveTest, AReferenceToAnObjectThatIsGoneLeavesTheField) {
  LoadStation();
  Get<Keeper>("Main 1/Manager")->Parent = Object("Main 1/Shops/Ice");
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  Restart();
  LoadScene("Main 1", [](Engine& e, Scene&) {
    GameObject* m = e.CreateObject("Manager");
    // The new scene has no Ice, so the saved path finds nothing. The field must then keep this
    // object and not be set to null.
    m->AddComponent<Keeper>()->Parent = e.CreateObject("Elsewhere");
  });
  EXPECT_EQ(Get<Keeper>("Main 1/Manager")->Parent->name, "Elsewhere");
}

TEST_F(SaveTest, SavesByItselfAfterTheQuitHooksAndOnPauseAsConfigured) {
  struct QuitHook : Component {
    void OnApplicationQuit() override { GetComponent<Keeper>()->TrainLevel = 0; }  // like the tutorial's reset
  };
  LoadScene("Main 1", [](Engine& e, Scene&) {
    GameObject* m = e.CreateObject("Manager");
    m->AddComponent<Keeper>()->TrainLevel = 5;
    m->AddComponent<QuitHook>();
  });
  // Pausing is the only save made so far, so the 5 read after the restart comes from it; the
  // second builder leaves the level at 0.
  engine->SetPaused(true);
  Restart();
  LoadScene("Main 1", [](Engine& e, Scene&) {
    GameObject* m = e.CreateObject("Manager");
    m->AddComponent<Keeper>();
    m->AddComponent<QuitHook>();
  });
  EXPECT_EQ(Get<Keeper>("Main 1/Manager")->TrainLevel, 5);
  // The hook sets the level to 0 and the save follows it. Saved the other way round, the next load
  // would bring back 5.
  engine->Quit();
  Restart();
  LoadStation();
  EXPECT_EQ(Get<Keeper>("Main 1/Manager")->TrainLevel, 0);

  // The switches are set on the store of the engine that is running now, so they come after the
  // restart.
  SaveStore::Of(*engine).saveOnQuit = false;
  SaveStore::Of(*engine).saveOnPause = false;
  Get<Keeper>("Main 1/Manager")->TrainLevel = 8;
  engine->SetPaused(true);
  // The station has no QuitHook, so an 8 would reach the file if either automatic save still ran.
  // The 0 read below is left from the earlier quit.
  engine->Quit();
  Restart();
  LoadStation();
  EXPECT_EQ(Get<Keeper>("Main 1/Manager")->TrainLevel, 0);
}

TEST_F(SaveTest, APrototypeIsNeverSavedItsCopiesAre) {
  Template* t = engine->CreateTemplate("Kiosk", [](GameObject& root) { root.AddComponent<Shop>()->ShopLevel = 2; });
  ASSERT_NE(t->PrototypeComponent<Shop>(), nullptr);
  LoadStation();
  GameObject* copy = engine->Instantiate(*t, {1, 2, 0});
  copy->GetComponent<Shop>()->ShopLevel = 6;
  Destroy(Object("Main 1/Shops/Ice"));
  // A frame passes so the destruction is carried out before the save is made.
  StepFrames(1);
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  json records = json::parse(ReadFile(savePath()))["records"];
  // 6 is the copy's level; the prototype's own is 2, so the two cannot be confused.
  EXPECT_EQ(records["Main 1/Kiosk(Clone)"]["Shop"][0], json::array({"ShopLevel", "int32", 6}));
  EXPECT_FALSE(records.contains("<none>/Kiosk(Clone)"));
  EXPECT_FALSE(records.contains("Main 1/Shops/Ice"));  // never saved before it went
  EXPECT_EQ(SaveStore::Of(*engine).recordCount(), 4u);  // the manager, Pizza, Bench, the kiosk
}

TEST_F(SaveTest, ObjectsSharingAPathDoNotMixTheirRecords) {
  LoadScene("Main 1", [](Engine& e, Scene&) {
    e.CreateObject("Kiosk")->AddComponent<Shop>()->ShopLevel = 2;
    e.CreateObject("Kiosk")->AddComponent<Shop>()->ShopLevel = 9;
  });
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  // Saving twice shows that the warning is given once for the path and not at every save.
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  EXPECT_EQ(log.Count("share the path 'Main 1/Kiosk'"), 1u);
  json records = json::parse(ReadFile(savePath()))["records"];
  // The first object created keeps the path, with its 2; the second one's 9 must not overwrite it.
  EXPECT_EQ(records["Main 1/Kiosk"]["Shop"][0][2], 2);
}

TEST_F(SaveTest, TheSaveFolderCanBeChosen) {
  TempDir elsewhere;
  // "nested" does not exist yet, so the save has to create the folder. It is chosen before the
  // scene loads, as loading looks for a save too.
  engine->Get<DataFolder>().Set(elsewhere.path() / "nested");
  LoadStation();
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  EXPECT_TRUE(std::filesystem::exists(elsewhere.path() / "nested" / "autosave.json"));
  EXPECT_FALSE(std::filesystem::exists(savePath()));
}

}  // namespace
}  // namespace ws::testing
