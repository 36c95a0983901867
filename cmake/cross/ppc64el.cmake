# Debian's ppc64el: 64-bit POWER8 and later, little-endian, run under qemu.
set(quillora_debian_arch ppc64el)
set(quillora_triple powerpc64le-linux-gnu)
set(quillora_processor ppc64le)
set(quillora_qemu qemu-ppc64le-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
