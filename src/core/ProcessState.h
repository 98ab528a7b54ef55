#pragma once
// Everything the game core keeps for the life of the process: it survives
// scene loads and is not stored. The static members of GameManager,
// GameStateData, GameData, PlayerData and SingletonMono are views of this one
// object, so a fresh process is one Reset() away. Tests that make an Engine
// per case call ProcessState::Reset() first; the game never does.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "core/CashBoxInfo.h"
#include "core/Multicast.h"
#include "core/SharedText.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace velmo {

class GameManager;

struct ProcessState {
  // GameManager
  platform::Ref<GameManager> gameManager;
  bool inited = false;

  // GameStateData
  bool restartAndStartGameImmediately = false;
  SharedText VersionName{"0.5"};
  SharedText VersionCode{"2"};
  SharedText AndroidID{""};
  Multicast OnAFStatusChanged;
  int curLevelIndex = 0;

  // GameData
  std::map<int, std::shared_ptr<CashBoxInfo>> ShowCashBoxDic;

  // PlayerData: InitData has run (or is running) in this process.
  bool playerDataInited = false;

  // SingletonMono<T>: the kept instance of each T.
  std::unordered_map<std::type_index, platform::Ref<platform::Component>> singletons;

  static ProcessState current;
  static void Reset() { current = ProcessState{}; }
};

}  // namespace velmo
