// The cheapest process there is: no C library, no start-up code, only the exit
// system call. Every measurement of the checker is relative to this.
extern "C" [[noreturn]] void _start()
{
#if defined(__x86_64__)
    __asm__ volatile("mov $60, %eax\n\txor %edi, %edi\n\tsyscall");
#elif defined(__aarch64__)
    __asm__ volatile("mov x8, #93\n\tmov x0, #0\n\tsvc #0");
#else
#error "no exit system call written for this architecture"
#endif
    __builtin_unreachable();
}
