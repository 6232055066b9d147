/*
 * Builds the slide as a two-step sequence: the timed move, then the placement.
 */
#include "toolkit/slide.h"

#include "actions/actions.h"

namespace levelkit {

tide::Action* slideTo(double seconds, tide::Vec2 target) {
  return tide::Sequence::create({tide::MoveTo::create(seconds, target), tide::Place::create(target)});
}

}  // namespace levelkit
