/*
 * Writes named values into a checkpoint from whichever parts of the game exist at that moment. The
 * manager, the ball and the track are looked up afresh on every call, and one that is absent
 * leaves its fields out rather than writing zeros.
 */
#include "GameStateDigest.h"

#include "ball/BallController.h"
#include "core/GameManager.h"
#include "platform/app/Engine.h"
#include "track/HandleSpawnAndSpeed.h"

namespace velmo {

void DigestGameState(platform::Engine& engine, platform::replay::StateDigest& d) {
  if (const GameManager* gm = GameManager::Instance()) {
    d.Text("phase", std::string(GameManager::PhaseName(gm->state())));
    d.Integer("distance", gm->ballDistance());
    d.Integer("gems", gm->CollectDiamondCount());
    d.Integer("cash", gm->CollectCashCount());
    d.Integer("level", gm->currentLevel());
    d.Number("played", gm->PlayedTime());
  }
  if (BallController* ball = engine.scene().FindObjectOfType<BallController>()) {
    d.Vector("ball.position", ball->object().transform().position());
    // A ball without a Rigidbody still records its position.
    if (const platform::Rigidbody* body = ball->object().GetComponent<platform::Rigidbody>())
      d.Vector("ball.velocity", body->velocity());
  }
  if (const HandleSpawnAndSpeed* track = HandleSpawnAndSpeed::Instance())
    d.Integer("pieces", static_cast<int64_t>(track->livePieces()));
}

}  // namespace velmo
