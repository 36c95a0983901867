// The start-up cost of the libraries alone: a program that does nothing,
// linked against what Quillora loads (ICU's common library, the C++ runtime
// and the C library). bench/session.sh links it with --no-as-needed.
int main() { return 0; }
