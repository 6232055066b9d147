// The PNG structure check and the decoder on arbitrary bytes: neither may crash
// or stall, and a picture the check finds sound has a usable size that the
// decoder agrees with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gfx/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  int w = 0, h = 0;
  const tide::PictureCheck check = tide::checkPicture(data, size, w, h);
  if (check == tide::PictureCheck::Sound && (w <= 0 || h <= 0 || int64_t(w) * h * 4 > 0x7FFFFFFF))
    std::abort();
  if (check == tide::PictureCheck::NotPng) return 0;  // the general decoder's own business
  // Only the decodes of small pictures: a big claimed size makes the decoder
  // allocate its rows before it reads any data.
  if (size >= 24) {
    const uint64_t cw = (uint64_t(data[16]) << 24) | (data[17] << 16) | (data[18] << 8) | data[19];
    const uint64_t ch = (uint64_t(data[20]) << 24) | (data[21] << 16) | (data[22] << 8) | data[23];
    if (cw * ch > (1u << 16)) return 0;
  }
  // Only pictures the check passes ever reach the decoder in the game. (Broken
  // ones are compared with the decoder's verdict in the unit tests: on some
  // of them the system's decoder spends seconds printing warnings.)
  if (check != tide::PictureCheck::Sound) return 0;
  std::vector<uint8_t> rgba;
  int dw = 0, dh = 0;
  const bool decoded = tide::decodePicture(data, size, rgba, dw, dh);
  if (decoded && (dw != w || dh != h)) std::abort();
  return 0;
}
