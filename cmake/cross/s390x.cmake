# Debian's s390x: 64-bit IBM Z, big-endian, run under qemu.
set(quillora_debian_arch s390x)
set(quillora_triple s390x-linux-gnu)
set(quillora_processor s390x)
set(quillora_qemu qemu-s390x-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
