hdtxt=<Fixed>
tltxt=</Fixed>
HEA=HDR<Batch>, TER=X40, Id=(3,6), Run=(9,4)
RID=DTL<Detail>, Item=(3,10), Qty=(13,5), Note=(18,22)
RID=HDR, Id=(3,6)
TRA=TRL
HEA=LEN<Counted>, TER=(3,2), Size=(3,2)
RID=REC, Body=(5,10)
TRA=END
