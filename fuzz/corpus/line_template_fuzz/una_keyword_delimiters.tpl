# the service string advice names the delimiters
HEA=UNA<Interchange>, SUB=KUNA+0, SEP=KUNA+1, RLS=63, TER=KUNA+5, Pad=KUNA-0
RID=UNB, Syntax=(1,1S), From=F2, To=F3
RID=LIN<Line>, Number=F1, Item=(3,1S)
TRA=UNZ
