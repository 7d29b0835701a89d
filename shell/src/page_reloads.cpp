/*
 * Drops stamps older than kWithin, then admits and records a reload only while fewer than kMost
 * remain.
 */
#include "page_reloads.h"

namespace shell {

bool PageReloads::take(Clock::time_point now) {
  while (!taken_.empty() && now - taken_.front() >= kWithin) taken_.pop_front();
  if (taken_.size() >= kMost) return false;
  taken_.push_back(now);
  return true;
}

}  // namespace shell
