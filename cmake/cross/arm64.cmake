# Debian's arm64: 64-bit ARM, run under qemu.
set(quillora_debian_arch arm64)
set(quillora_triple aarch64-linux-gnu)
set(quillora_processor aarch64)
set(quillora_qemu qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
