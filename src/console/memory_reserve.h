// A little memory set aside so that running out of memory can always be
// reported: throwing std::bad_alloc takes memory itself, and the emergency
// pool that the C++ runtime keeps for it may be missing under a tight
// address-space limit, which leaves the runtime nothing to do but terminate.
// The reserve is given back just before std::bad_alloc is thrown.
#pragma once

namespace quillora {

// Sets the reserve aside and installs the new-handler that gives it back and
// throws std::bad_alloc the first time an allocation fails. Returns false,
// installing nothing, when not even the reserve can be had.
[[nodiscard]] bool set_aside_memory_reserve();

}  // namespace quillora
