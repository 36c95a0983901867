# Debian's armhf: 32-bit ARMv7 with hardware floating point, run under qemu.
set(quillora_debian_arch armhf)
set(quillora_triple arm-linux-gnueabihf)
set(quillora_processor armv7l)
set(quillora_qemu qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
