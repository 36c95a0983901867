# Debian's riscv64: 64-bit RISC-V, run under qemu.
set(quillora_debian_arch riscv64)
set(quillora_triple riscv64-linux-gnu)
set(quillora_processor riscv64)
set(quillora_qemu qemu-riscv64-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
