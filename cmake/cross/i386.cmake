# Debian's i386: 32-bit x86 from the i686 on, without SSE, so floating point
# is the x87's. An amd64 kernel runs its programs natively: the dynamic
# loader and the C and C++ runtimes are the host's own 32-bit ones
# (libc6-i386, lib32stdc++6 and the sanitizers' lib32asan8 and lib32ubsan1,
# amd64 packages), so no emulator is needed.
set(quillora_debian_arch i386)
set(quillora_triple i686-linux-gnu)
set(quillora_processor i686)
set(quillora_qemu "")
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
