// How the program's new takes back the memory delete gave, for as long as one lives: at once, by
// the next new that fits (a new object takes a gone one's address whenever it can), or never (the
// last blocks freed are held back).  A run that tells things apart by their address plays
// otherwise under the one than under the other.  Under the address sanitizer, which holds freed
// memory back itself, the heap keeps its own way.
#pragma once

namespace FreePlay {

class HeapReuse {
public:
  enum XE_Way { HR_AtOnce, HR_Never };

  explicit HeapReuse(XE_Way eWay);
  // The heap's own way again; what was held goes back to it.
  ~HeapReuse();
  HeapReuse(const HeapReuse&) = delete;
  HeapReuse& operator=(const HeapReuse&) = delete;
};

}  // namespace FreePlay
