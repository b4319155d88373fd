/* The layout of the musl build's judging programs, added to the linker's own
   script (INSERT). Start-up is mostly the kernel faulting in the pages that a
   run touches; the kernel maps the program's code a 64 KB window at a time,
   and its zero-filled data one page at a time. So:

   - The code of a short run comes first, right after the start-up code, and
     all read-only data after it: what a run that decides at once executes
     and reads then lies in the first window. The rest (reports, pictures,
     the exact engine for long numerals, printf) follows. A name that matches
     nothing costs a page fault, never a wrong result.
   - The C library's zero-filled data, and ours marked SPJ_STARTUP_DATA
     (src/judges/startup_data.h), go first, on the page after the initialised
     data that the kernel writes anyway; a comparison's (SPJ_STARTUP_COMPARISON)
     on the pages after, the large buffers of the rare paths last. */

SECTIONS
{
  .text.short_run :
  {
    *crt1.o(.text .text.*)
    *(.text.startup .text.startup.*)
    *(.text.hot .text.hot.*)
    /* Ours: what a judging program runs on a short output. */
    *(.text.main
      .text.*program_info*
      .text.*look_at_team_input* .text.*check_standard_input* .text.*team_output_rereadable*
      .text.*open_feedback_folder* .text.*parse_compare_options* .text.*parse_fixed_flags*
      .text.*read_tolerance* .text.*numeral_read_whole* .text.*numeral_fill_digits*
      .text.*share_long_exponent* .text.*prepare_absolute_head* .text.*check_input_descriptor*
      .text.*compare_answer_file* .text.*run_comparison* .text.*compare_tokens*
      .text.*compare_short_tokens* .text.*decide_floats* .text.*numeral_scan_simple*
      .text.*numeral_exponent_digit* .text.*wide_compare_scaled* .text.*quick_*
      .text.*stream_refill* .text.*raw_open* .text.*raw_read*
      .text.*write_testlib_message* .text.*write_testlib_lead* .text.*write_compare_line*
      .text.*write_match_count*
      .text.*standard_output_written* .text.*cms_*)
    /* The C library's, by the archive member that holds them, with the
       constants they read. */
    *libc.a:__libc_start_main.lo(.text .text.* .rodata .rodata.*)
    *libc.a:__init_tls.lo(.text .text.* .rodata .rodata.*)
    *libc.a:__set_thread_area.lo(.text .text.* .rodata .rodata.*)
    *libc.a:__stack_chk_fail.lo(.text .text.* .rodata .rodata.*)
    *libc.a:exit.lo(.text .text.* .rodata .rodata.*)
    *libc.a:_Exit.lo(.text .text.* .rodata .rodata.*)
    *libc.a:__stdio_exit.lo(.text .text.* .rodata .rodata.*)
    *libc.a:ofl.lo(.text .text.* .rodata .rodata.*)
    *libc.a:syscall_ret.lo(.text .text.* .rodata .rodata.*)
    *libc.a:__syscall_cp.lo(.text .text.* .rodata .rodata.*)
    *libc.a:open.lo(.text .text.* .rodata .rodata.*)
    *libc.a:read.lo(.text .text.* .rodata .rodata.*)
    *libc.a:lseek.lo(.text .text.* .rodata .rodata.*)
    *libc.a:fstat.lo(.text .text.* .rodata .rodata.*)
    *libc.a:fstatat.lo(.text .text.* .rodata .rodata.*)
    *libc.a:stat.lo(.text .text.* .rodata .rodata.*)
    *libc.a:access.lo(.text .text.* .rodata .rodata.*)
    *libc.a:strcmp.lo(.text .text.* .rodata .rodata.*)
    *libc.a:strlen.lo(.text .text.* .rodata .rodata.*)
    *libc.a:strnlen.lo(.text .text.* .rodata .rodata.*)
    *libc.a:memcpy.lo(.text .text.* .rodata .rodata.*)
    *libc.a:memset.lo(.text .text.* .rodata .rodata.*)
    *libc.a:memchr.lo(.text .text.* .rodata .rodata.*)
    *libc.a:ioctl.lo(.text .text.* .rodata .rodata.*)
    *libc.a:isatty.lo(.text .text.* .rodata .rodata.*)
    *libc.a:write.lo(.text .text.* .rodata .rodata.*)
    *libc.a:writev.lo(.text .text.* .rodata .rodata.*)
    *libc.a:fputs.lo(.text .text.* .rodata .rodata.*)
    *libc.a:fwrite.lo(.text .text.* .rodata .rodata.*)
    *libc.a:__towrite.lo(.text .text.* .rodata .rodata.*)
    *libc.a:__stdio_write.lo(.text .text.* .rodata .rodata.*)
    *libc.a:__stdout_write.lo(.text .text.* .rodata .rodata.*)
    *libc.a:stdout.lo(.text .text.* .rodata .rodata.*)
    *libc.a:stderr.lo(.text .text.* .rodata .rodata.*)
    *libc.a:fputc.lo(.text .text.* .rodata .rodata.*)
    *libc.a:putc.lo(.text .text.* .rodata .rodata.*)
    *libc.a:__overflow.lo(.text .text.* .rodata .rodata.*)
    *libc.a:fflush.lo(.text .text.* .rodata .rodata.*)
    *libc.a:setvbuf.lo(.text .text.* .rodata .rodata.*)
    *libc.a:__lock.lo(.text .text.* .rodata .rodata.*)
    *libc.a:__lockfile.lo(.text .text.* .rodata .rodata.*)
    *libc.a:ferror.lo(.text .text.* .rodata .rodata.*)
    *crtbegin*.o(.text .text.*)
    KEEP (*(SORT_NONE(.fini)))
    /* Ours only: the C library's tables serve printf and the maths. */
    EXCLUDE_FILE (*libc.a:*) *(.rodata .rodata.* .gnu.linkonce.r.*)
  }
}
INSERT BEFORE .text;

SECTIONS
{
  . = ALIGN(CONSTANT (MAXPAGESIZE));
}
INSERT BEFORE .tdata;

SECTIONS
{
  .bss.startup :
  {
    *crtbegin*.o(.bss .bss.*)
    /* The C library's small fields first; its allocator's state is for
       printf and the rare paths. */
    EXCLUDE_FILE (*libc.a:malloc.lo *libc.a:lite_malloc.lo *libc.a:stdin.lo *libc.a:stdout.lo
                  *libc.a:stderr.lo) *libc.a:*(.bss .bss.* COMMON)
    *libc.a:stdin.lo(.bss .bss.*)
    *libc.a:stdout.lo(.bss .bss.*)
    *libc.a:stderr.lo(.bss .bss.*)
    *(.bss.startup)
  }
  .bss.comparison :
  {
    *(.bss.comparison)
  }
}
INSERT BEFORE .bss;
