#pragma once
// Gives the memory the program freed back to the system, where the allocator would keep it for
// later (a large tree or list that was let go).
namespace lv {

void releaseFreeMemory();

} // namespace lv
