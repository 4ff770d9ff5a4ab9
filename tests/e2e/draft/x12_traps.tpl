# A starter template in velmora's line syntax, drafted by velmora-draft from
#   in.edi
# Convert with: velmora -tTEMPLATE -oOUTPUT.xml in.edi
# X12, 1 interchange, read with:
#   element separator *, component separator >, segment terminator ~
# One record line per segment identifier of each level, in the order the identifiers
# first appear, with one element per position seen: BEG03 is the 3rd element of BEG.
# The comment above each line shows the segment's first occurrence. Rename the tags and
# elements after what they mean and drop what you do not need; a header segment's own
# elements are the first children of its level.
# Not drafted: 2 segments outside the interchanges; the first, line 1: Routing note from the mailbox, before the interchange\n
HDTXT=<?xml version="1.0"?><X12Interchanges>
TLTXT=</X12Interchanges>

# ISA interchange header: the element separator is its 4th byte, the component separator its
#   105th and the segment terminator its 106th, so the ISA must have the fixed 106 bytes.
# line 2: ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *240101*1200*U*00401*000000001*0*P*>~
HEA=ISA<Interchange>, SEP=P4, SUB=P105, TER=P106
RID=ISA<ISA>, ISA01=F1, ISA02=F2, ISA03=F3, ISA04=F4, ISA05=F5, ISA06=F6, ISA07=F7, ISA08=F8,
   ,ISA09=F9, ISA10=F10, ISA11=F11, ISA12=F12, ISA13=F13, ISA14=F14, ISA15=F15, ISA16=F16
# line 3: TA1*000000001*240101*1200*A*000~
RID=TA1<TA1>, TA101=F1, TA102=F2, TA103=F3, TA104=F4, TA105=F5
# IEA interchange trailer, line 22: IEA*1*000000001~
TRA=IEA

# GS functional group header.
# line 4: GS*PO*SENDER*RECEIVER*20240101*1200*1*X*004010~
HEA=GS<FunctionalGroup>
RID=GS<GS>, GS01=F1, GS02=F2, GS03=F3, GS04=F4, GS05=F5, GS06=F6, GS07=F7, GS08=F8
# GE functional group trailer, line 21: GE*2*1~
TRA=GE

# ST transaction set header.
# line 5: ST*850*0001~
#   (the match text ST* keeps ST from taking the segments of STC)
HEA=ST*<TransactionSet>
RID=ST*<ST>, ST01=F1, ST02=F2
# line 6: BEG*00*SA*PO-1**20240101~
RID=BEG<BEG>, BEG01=F1, BEG02=F2, BEG03=F3, BEG04=F4, BEG05=F5, BEG06=F6
# line 7: TRA*1*TRACKING~
#   (the match text TRA* keeps TRA from taking the segments of TRAILING)
RID=TRA*<X_TRA>, X_TRA01=F1, X_TRA02=F2
# line 8: RID*X~
RID=RID<X_RID>, X_RID01=F1
# line 9: 1AB*digit first~
RID=1AB<X_1AB>, X_1AB01=F1
# line 10: N1*ST*SHIP TO~
#   (the match text N1* keeps N1 from taking the segments of N10)
RID=N1*<N1>, N101=F1, N102=F2
# line 11: N10*1*NOTE~
RID=N10<N10>, N1001=F1, N1002=F2
# line 12: STC*A1>20*20240101~
RID=STC<STC>, STC01=F1, STC02=F2
# line 13: NTE*first line\nHEA=BAD<Trap>~
RID=NTE<NTE>, NTE01=F1
# line 16: LE~
RID=LE<LE>
# SE transaction set trailer, line 17: SE*13*0001~
TRA=SE
