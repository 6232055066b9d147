#pragma once
#include "core/types.h"

namespace tide {

// One finger. Locations are in scene (design) coordinates; the view location is
// in frame pixels with y down.
class Touch {
 public:
  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getLocationInView() const { return view_; }

  void setTouchInfo(int id, Vec2 location, Vec2 view) {
    id_ = id;
    previous_ = started_ ? location_ : location;
    if (!started_) start_ = location;
    started_ = true;
    location_ = location;
    view_ = view;
  }

 private:
  int id_ = 0;
  bool started_ = false;
  Vec2 location_, previous_, start_, view_;
};

}  // namespace tide
