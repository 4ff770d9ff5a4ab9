HEA=DOC<Document>, Id=F1
RID=N1<Party>, Name=F1, Address=[Street=F2, City=[Name=F3, Zip=F4]], Country=F5
RID=E, Empty=[]
RID=DEEP, Outer=[Inner=[Leaf=F1], Mid=F2], Last=F3
RID=BAD, ID=(4), Kept=F1, Lit="a,b", Word=Fred, Neg=F-1, Big=(300,1), Low=(-1,2)
TRA=END
