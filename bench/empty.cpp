// A static program that does nothing, linked against the system C library
// as the kit's programs are: the least any such program costs to start.
int main()
{
    return 0;
}
