#pragma once
// State that only level 3 and its popups read. Each starts at its value below
// in every process; the reset of every game global puts them back.
class HintAnimation;
class phase3_paint_view;

extern bool phase3_work_done_pro[10];  // task done flags 1..6 by tool number
extern phase3_paint_view* paint;       // the room's paint popup, null between rooms
extern int close_work1_done;           // 1: no tool bar of an opened picture to take down
extern bool close_work1_done2;         // a picture was opened, or done pressed, since the close
extern bool all_scoll_mange_work[15];  // 1 fill, 2 brush, 3 sticker palette is the one built
extern bool flod_fill_problem;         // fill taps allowed on the open picture
extern HintAnimation* bath_hint1;      // the wire popup's hint layer while it exists

namespace level3 {
// Puts the state above back to its start values.
void resetGlobals();
}  // namespace level3
