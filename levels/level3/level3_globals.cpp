/*
 * Defines the state that level 3 shares across its popups; resetGlobals must mirror these initial
 * values, and it drops the two pointers without deleting what they point to.
 */
#include "levels/level3/level3_globals.h"

bool phase3_work_done_pro[10] = {};
phase3_paint_view* paint = nullptr;
int close_work1_done = 1;
bool close_work1_done2 = false;
bool all_scoll_mange_work[15] = {};
bool flod_fill_problem = false;
HintAnimation* bath_hint1 = nullptr;

namespace level3 {

void resetGlobals() {
  for (bool& f : phase3_work_done_pro) f = false;
  paint = nullptr;
  close_work1_done = 1;
  close_work1_done2 = false;
  for (bool& f : all_scoll_mange_work) f = false;
  flod_fill_problem = false;
  bath_hint1 = nullptr;
}

}  // namespace level3
