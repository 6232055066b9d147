// Level 8: treatments still to come (syringe, tweezers, x-ray).
#include "levels/level8/phase8.h"

// The bodies in this group are empty, so a call returns at once and changes no state, sprite or
// timer.
void Phase8::carrySyringe() {}
void Phase8::releaseSyringe() {}
void Phase8::pickFilledSyringe() {}
void Phase8::carryFilledSyringe() {}
void Phase8::releaseFilledSyringe() {}
void Phase8::pressTestButton() {}
// The unnamed float gives this the same form as the timer callbacks used by the other treatments,
// so it can be scheduled in the same way.
void Phase8::syringe_animation(float) {}
void Phase8::blood_proedd_complet(float) {}
void Phase8::blood_proess() {}
void Phase8::blood_proess_complet(float) {}
void Phase8::blood_work_complet() {}
void Phase8::blood_proess_complet1(float) {}
void Phase8::pickTweezers() {}
void Phase8::thornCarry() {}
void Phase8::tweezersGrip() {}
void Phase8::thornFallBack() {}
void Phase8::tweezer_hint_show() {}
void Phase8::tweezer_hint_false() {}
void Phase8::plat_come_inused_tweezer(float) {}
void Phase8::tweezer_work_done() {}
void Phase8::pickXray() {}
void Phase8::prepareViewer() {}
void Phase8::scanStep() {}
void Phase8::fractureFound() {}
void Phase8::pickCast() {}
void Phase8::carryCast() {}
void Phase8::releaseCast() {}
void Phase8::placeCast() {}
void Phase8::ClearTexture() {}
void Phase8::sound_stop(float) {}
// Being empty, this does not set tool_state back to 1 as the finishing callbacks for ice and
// hammer do.
void Phase8::spray_xray_work_complet(float) {}
void Phase8::x_ray_work_done(float) {}
