#!/bin/sh
# A team for the guess interactor, for trying it locally: it halves
# [0, 1000] in units of 10^-7, one query a line and its reply read before
# the next, and answers within 10^-7 of x in at most 34 queries.
low=0
high=10000000000
while [ $((high - low)) -gt 1 ]; do
    middle=$(((low + high) / 2))
    query=$(printf '%d.%07d' $((middle / 10000000)) $((middle % 10000000)))
    echo "? $query"
    read -r reply || exit 1
    case $reply in
    '<') high=$middle ;;
    '>') low=$middle ;;
    *) low=$middle && break ;;
    esac
done
printf '! %d.%07d\n' $((low / 10000000)) $((low % 10000000))
