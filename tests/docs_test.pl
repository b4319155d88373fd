#!/usr/bin/perl
# docs_test.pl ROOT BUILD-DIR [FILE...]
#
# Runs every shell example of the README, docs/*.md and the examples'
# READMEs (or of the FILEs) and
# fails unless each command prints what the page shows. An example is an
# indented code block whose first line starts with "$ ": each "$ " line is a
# command, the lines after it its output (standard output and standard error
# together). In the output shown, a line "..." stands for any lines, and a
# <placeholder> for any text within a line (a commit, a time, a path).
#
# Each page's examples run in order, in a folder of their own where `build`
# is BUILD-DIR and `examples` the project's examples, with BUILD-DIR first on
# the PATH. Without FILEs, it also checks itself: a page with one example
# made stale (an exit status, a message) must fail.
use strict;
use warnings;
use File::Temp qw(tempdir);

my ($root, $build, @files) = @ARGV;
die "usage: docs_test.pl ROOT BUILD-DIR [FILE...]\n" unless defined $build;
my $self_check = !@files;
@files = ("$root/README.md", sort(glob("$root/docs/*.md")), sort(glob("$root/examples/*/*/README.md"))) unless @files;

# The examples of a page: [line number, command, [expected lines]].
sub examples_of {
    my ($path) = @_;
    open(my $in, '<', $path) or die "cannot read $path: $!\n";
    my (@examples, $in_block, $previous_blank);
    $previous_blank = 1;
    while (my $line = <$in>) {
        chomp $line;
        if ($line =~ /^    \$ (.*)$/ && ($in_block || $previous_blank)) {
            push @examples, [$., $1, []];
            $in_block = 1;
        } elsif ($in_block && $line =~ /^    (.*)$/) {
            push @{$examples[-1][2]}, $1;
        } else {
            $in_block = 0;
        }
        $previous_blank = $line eq '';
    }
    return @examples;
}

# Whether the output's lines match the lines shown.
sub matches {
    my ($expected, $got) = @_;
    my $pattern = '';
    for my $line (@$expected) {
        if ($line eq '...') {
            $pattern .= '(?:[^\n]*\n)*?';
            next;
        }
        my @parts = split /(<[^<>]+>)/, $line;
        $pattern .= join('', map { /^<[^<>]+>$/ ? '[^\n]*?' : quotemeta($_) } @parts) . '\n';
    }
    return $got =~ /\A$pattern\z/;
}

sub check_page {
    my ($path, $quiet) = @_;
    my $sandbox = tempdir(CLEANUP => 1);
    symlink($build, "$sandbox/build") or die "cannot link the build: $!\n";
    symlink("$root/examples", "$sandbox/examples") or die "cannot link the examples: $!\n";
    local $ENV{PATH} = "$build:$ENV{PATH}";
    my $failures = 0;
    for my $example (examples_of($path)) {
        my ($line, $command, $expected) = @$example;
        open(my $shell, '-|', 'bash', '-c', "cd '$sandbox' && { $command\n} 2>&1 </dev/null")
            or die "cannot run bash: $!\n";
        my $got = do { local $/; <$shell> } // '';
        close $shell;
        if (matches($expected, $got)) {
            print "ok      $path:$line: \$ $command\n" unless $quiet;
        } else {
            $failures++;
            next if $quiet;
            print "FAILED  $path:$line: \$ $command\n";
            print "  shown:\n", map({ "    $_\n" } @$expected), "  printed:\n", map({ "    $_\n" } split /\n/, $got);
        }
    }
    return $failures;
}

my $failures = 0;
$failures += check_page($_, 0) for @files;

# A stale example must fail: the README's first output with a changed
# message, and an exit status changed.
if ($self_check) {
    my $dir = tempdir(CLEANUP => 1);
    open(my $in, '<', "$root/README.md") or die;
    my $text = do { local $/; <$in> };
    for my $stale ([qr/(\n    \$ build\/SPJ < examples\/accepted.txt\n    )AC\n/, "\$1WA\n"],
                   [qr/(\n    )exit status 42\n/, "\$1exit status 0\n"]) {
        my ($from, $to) = @$stale;
        (my $changed = $text) =~ s/$from/"\"$to\""/ee or die "the README has no example to make stale: $from\n";
        open(my $out, '>', "$dir/stale.md") or die;
        print $out $changed;
        close $out;
        if (check_page("$dir/stale.md", 1) == 0) {
            print "FAILED  a stale example ($from) passes the check\n";
            $failures++;
        } else {
            print "ok      a stale example fails the check\n";
        }
    }
}
exit($failures ? 1 : 0);
