#pragma once
// One worker of `velmo balance`: a new player (its own store in its folder)
// plays the runs of one seed headless, the bot, random steering or no
// steering at the finger, through the menus as a player does. It writes the
// trace (trace.jsonl) and its own records of every run (runs.jsonl): each end
// with its speed wave, level and piece kind; the ball's speed over every 15 s
// of play; the balls spent and refilled, the cash balance.

#include "balance/BalanceOptions.h"

namespace velmo::balance {

// The exit status: 0 when every run was played and written.
int RunWorker(const BalanceOptions& options);

}  // namespace velmo::balance
