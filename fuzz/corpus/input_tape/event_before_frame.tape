jetrun-tape 1
d 0 1 1
