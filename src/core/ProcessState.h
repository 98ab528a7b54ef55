#pragma once
// Everything the game core keeps for the life of the process: it survives
// scene loads and is not stored. The static members of GameManager,
// GameStateData, GameData and PlayerData are views of this one object. The
// game's process is the life of one Engine: every engine made starts it fresh.

#include <map>
#include <memory>
#include <string>

#include "core/CashBoxInfo.h"
#include "core/Multicast.h"
#include "core/SharedText.h"

namespace velmo {

struct ProcessState {
  // GameManager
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

  static ProcessState current;
};

}  // namespace velmo
