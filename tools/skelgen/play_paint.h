#pragma once
// Cairo drawings of the play look's pieces. Each returns what a Piece paints
// itself with: it draws into (0, 0, w, h), y down.
#include <functional>

#include "rig.h"

namespace skelgen::paint {

using Painter = std::function<void(cairo_t*, double w, double h)>;

enum class Hair { Short, Curly, Pigtails, Long, Ponytail, Buns, Bun };

struct Person {
  Rgb skin, hair, eyes;
  Hair style;
};

// A head: hair, ears, face and neck. The bone sits `crown` below the picture's
// top, at the middle; the face is a circle of radius `face` whose centre is
// `faceUp` above the bone; the neck runs down to the picture's lower edge.
Painter head(const Person& who, double crown, double face, double faceUp);

// Both eyes looking along (dx, dy) in -1..1; shut draws closed lids, smiling
// the upturned arcs of a laughing child.
enum class Lids { Open, Shut, Smiling };
Painter eyes(const Person& who, double dx, double dy, Lids lids);

enum class Mood { Plain, Happy, Sad };
Painter brows(const Person& who, Mood mood);
// A mouth; `open` a talking or drinking mouth whatever the mood.
Painter mouth(Mood mood, bool open);

// A torso in clothes: a T-shirt over shorts, or a dress.
Painter torso(Rgb clothes, Rgb trousers, Rgb skin, bool dress);
// A rounded limb lying along the picture's width; the first `band` of its
// length from the right end (the lower joint) in `bandColour`.
Painter limb(Rgb colour, double band = 0, Rgb bandColour = {});
Painter hand(Rgb skin);
// A shoe, its toe to the left when `toeLeft`.
Painter shoe(Rgb colour, bool toeLeft);

// Scenery parts of the beach children.
Painter ball();
Painter sea();
Painter nothing();
Painter towel(Rgb colour);

// The cleaner's pieces.
Painter uniformDress(Rgb colour, bool back);
Painter apron(bool back);
Painter legs(Rgb tights);
Painter sleeveArm(Rgb sleeve, Rgb skin, double sleeveShare);

// The sun and a butterfly.
Painter sunRays(bool second);
Painter sunDisc();
Painter sunFace();
Painter wing(Rgb colour, bool left);
Painter butterflyBody();

}  // namespace skelgen::paint
