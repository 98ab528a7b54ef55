/*
 * Drives a run through its phases: a change first stores the state and reports it to telemetry,
 * then calls the matching operation on the listeners. OnCreate registers the manager and finds the
 * ball and camera, and OnSetUp may start a run at once, depending on a flag that outlives the
 * scene. StartGame gathers the listeners that later phase changes reach. Restarting and going back
 * to the menu both reload the scene and differ only in that flag.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/Counters.h"
#include "core/GameData.h"
#include "core/GameStateData.h"
#include "core/Managers.h"
#include "core/PhaseOrder.h"
#include "core/PlayerData.h"
#include "core/ProcessState.h"
#include "core/SceneLookup.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"

namespace velmo {

bool& GameManager::inited = ProcessState::current.inited;

std::string_view GameManager::PhaseName(State state) {
  static constexpr std::array<std::string_view, 6> kNames = {"Menu",    "Playing", "Pause",
                                                              "Falling", "Finish",  "GameOver"};
  const auto index = static_cast<size_t>(state);
  // A negative value turns into a huge index here, so it also reads as "Unknown".
  return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

void GameManager::state(State value) {
  state_ = value;
  engine().telemetry().SetPhase(PhaseName(value));
}

void GameManager::OnCreate() {
  EnterManager(*this);
  listeners.clear();
  platform::Scene& scene = object().scene();
  Ball = SceneLookup<BallController>::Find(scene);
  cameraFollow = SceneLookup<CameraFollow>::Find(scene);
  currentLevel_ = 0;
  // GameData keys its rolls by this index, so a new scene load moves on to another entry, while a
  // second run in the same scene finds the same one.
  ++GameStateData::curLevelIndex;
  if (!inited) {
    if (platform::Object* master = gameMaster.get()) scene.Instantiate(*master, nullptr);
    inited = true;
  }
  // Sets the state to what it already is, so that telemetry hears the starting phase.
  state(state_);
}

void GameManager::OnSetUp() {
  platform::Engine& e = engine();
  e.targetFrameRate = 60;
  e.sleepTimeout = -1;  // never
  // Reading the flag does not clear it; BackToMain does.
  if (GameStateData::restartAndStartGameImmediately) StartGame();
  StartRoutine(DelayPlayMusic());
}

platform::Routine GameManager::DelayPlayMusic() {
  // By the end of the first frame every component of the scene has set up.
  co_await platform::EndOfFrame();
  TellSubscribers(&PhaseSubscriber::firstFrameEnded);
}

void GameManager::CallNamed(std::string_view name) {
  // GameOverDelay passes this same name to Invoke, so the two strings must stay alike.
  if (name == "GameOver")
    GameOver();
  else
    platform::Component::CallNamed(name);
}

// The size is read again on each step, so a listener appended during the walk is told as well.
void GameManager::Broadcast(void (IListener::*operation)()) {
  // Indexes, not iterators: a listener must not change the list, but if one
  // does this walk stays in bounds.
  for (size_t i = 0; i < listeners.size(); ++i)
    if (platform::Component* c = listeners[i].get())
      if (auto* listener = dynamic_cast<IListener*>(c)) (listener->*operation)();
}

void GameManager::StartGame() {
  state(State::Playing);
  // Rolled before the broadcast, so listeners can already read the box in IPlay.
  cashBox = GameData::CalculateCashBoxInfo();
  std::vector<platform::Component*> found;
  object().scene().FindObjectsOfType(found);
  // A second run in the same scene must not tell anyone twice.
  std::vector<platform::Component*> fresh;
  for (platform::Component* c : found)
    if (dynamic_cast<IListener*>(c) && !HoldsListener(c)) fresh.push_back(c);
  // Equal kinds keep the order in which the scene returned them. Only the new ones are sorted;
  // they go behind listeners already held, such as those given to AddListener.
  std::stable_sort(fresh.begin(), fresh.end(), [](platform::Component* a, platform::Component* b) {
    return dynamic_cast<IListener*>(a)->phaseOrder() < dynamic_cast<IListener*>(b)->phaseOrder();
  });
  listeners.insert(listeners.end(), fresh.begin(), fresh.end());
  Broadcast(&IListener::IPlay);
  // Spent after the broadcast, so IPlay listeners still see the count from before this run.
  PlayerData::BallCount(SaturatingAdd(PlayerData::BallCount(), -1));
  TellSubscribers(&PhaseSubscriber::runStarted);
}

void GameManager::PauseGame() {
  if (state_ != State::Playing) return;
  state(State::Pause);
  Broadcast(&IListener::IPause);
}

void GameManager::ResumeGame() {
  state(State::Playing);
  Broadcast(&IListener::IUnPause);
}

void GameManager::GameOverDelay(float delay) { Invoke("GameOver", delay); }

void GameManager::GameOver() {
  if (state_ == State::GameOver) return;
  state(State::GameOver);
  // With a best of 0, a distance of 120 is stored but is no new best; 150 after that is. Equalling
  // the best changes nothing. This is settled before the broadcast, so listeners can read both
  // values.
  if (const int32_t best = PlayerData::BestDistance(); best < ballDistance_) {
    PlayerData::BestDistance(ballDistance_);
    isNewBest = best > 0;  // a first run sets the best without beating one
  }
  Broadcast(&IListener::IGameOver);
}

void GameManager::Respawn() {
  if (state_ != State::GameOver) return;
  state(State::Playing);
  Broadcast(&IListener::IOnRespawn);
}

void GameManager::ReStartGame() {
  // Must be set before the reload, because the next scene's manager reads it in OnSetUp.
  GameStateData::restartAndStartGameImmediately = true;
  ReloadScene();
}

void GameManager::BackToMain() {
  GameStateData::restartAndStartGameImmediately = false;
  ReloadScene();
}

void GameManager::ReloadScene() {
  platform::Engine& e = engine();
  e.LoadScene(e.activeSceneIndex());
}

void GameManager::AddListener(IListener& listener) {
  // IListener is not itself a component, so this casts across to the object's other base, which is
  // what the list holds.
  auto* component = dynamic_cast<platform::Component*>(&listener);
  if (!component) throw std::invalid_argument("GameManager listeners must be scene components");
  if (!HoldsListener(component)) listeners.emplace_back(component);
}

bool GameManager::HoldsListener(const platform::Ref<platform::Component>& ref) const {
  return std::find(listeners.begin(), listeners.end(), ref) != listeners.end();
}

void GameManager::RemoveListener(IListener& listener) {
  auto* component = dynamic_cast<platform::Component*>(&listener);
  if (!component) return;
  platform::Ref<platform::Component> ref(component);
  std::erase_if(listeners, [&](const auto& held) { return held == ref; });
}

}  // namespace velmo
