  # a comment after blanks

HEA=AAA
HEA=BBB<B>,NoBlank=F1
RID=BBB, HEADING=F5
RIDX=CCC, Name=F2
rid=DDD, Name=F2
RID=N1<Party>,
Name=F2
HEA=Q<Q>, SEP="|, SUB='^', TER=13, RLS=
RID=Q, A=F1
TRACKING=F5
HEA=X<X>, SEP=L2, SUB=F3, TER=#5,3
TRA=Y
RID=LAST,
