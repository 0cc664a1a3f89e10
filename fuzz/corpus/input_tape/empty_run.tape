jetrun-tape 1
