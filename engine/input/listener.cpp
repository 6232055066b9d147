/*
 * Creates the three kinds of listener as autoreleased objects, so a new one lasts only if
 * something retains it, as the dispatcher does on registration.
 */
#include "input/listener.h"

namespace tide {

TouchOneByOneListener* TouchOneByOneListener::create() {
  return static_cast<TouchOneByOneListener*>((new TouchOneByOneListener())->autorelease());
}

TouchAllAtOnceListener* TouchAllAtOnceListener::create() {
  return static_cast<TouchAllAtOnceListener*>((new TouchAllAtOnceListener())->autorelease());
}

KeyboardListener* KeyboardListener::create() {
  return static_cast<KeyboardListener*>((new KeyboardListener())->autorelease());
}

}  // namespace tide
