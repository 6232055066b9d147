// Key-value store reader on arbitrary bytes: it must never crash, and what it
// accepts must write back to the same bytes' meaning.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/key_value_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto entries = tide::KeyValueStore::parse(bytes);
  if (!entries) return 0;
  auto again = tide::KeyValueStore::parse(tide::KeyValueStore::serialize(*entries));
  if (!again || again->size() != entries->size()) std::abort();
  for (auto it = entries->begin(), jt = again->begin(); it != entries->end(); ++it, ++jt) {
    if (it->first != jt->first || it->second.index() != jt->second.index()) std::abort();
    // NaN never equals itself; compare the text form instead.
    if (it->second != jt->second &&
        tide::KeyValueStore::serialize({*it}) != tide::KeyValueStore::serialize({*jt}))
      std::abort();
  }
  return 0;
}
